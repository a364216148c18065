// Character references: &#NNN;, &#xHH; and the named references pages use in practice (the
// Latin-1 set, the markup characters, typographic punctuation, Greek letters and common symbols).
#include "HtmlTreeTokenizer.h"

#include <algorithm>
#include <cwctype>

namespace standin {
namespace {

// Decodes one character reference, starting at a '&', and appends the character it stands for to
// the output. DecodeCharacterReference hands "&#" forms to DecodeNumeric and looks other names up
// through MatchName in the constant tables; both ways end in AppendCodePoint. The position moves
// past the reference on success only. On failure neither the position nor the output has changed,
// so the tokenizer can take the '&' as an ordinary character and go on.
struct NamedReference {
    const wchar_t* name;
    char32_t character;
};

// The Latin-1 names, one per code point from U+00A0 to U+00FF in order. Browsers accept these,
// and the four markup references, even without the closing ';'.
const wchar_t* const kLatin1Names[96] = {
    L"nbsp",   L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",    L"copy",
    L"ordf",   L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn", L"sup2",   L"sup3",
    L"acute",  L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",   L"raquo",  L"frac14", L"frac12",
    L"frac34", L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde", L"Auml",   L"Aring",  L"AElig",  L"Ccedil",
    L"Egrave", L"Eacute", L"Ecirc",  L"Euml",   L"Igrave", L"Iacute", L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde",
    L"Ograve", L"Oacute", L"Ocirc",  L"Otilde", L"Ouml",   L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",
    L"Uuml",   L"Yacute", L"THORN",  L"szlig",  L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",
    L"aelig",  L"ccedil", L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",
    L"eth",    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave",
    L"uacute", L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml"};

// Names are compared with case, so the upper-case spellings need entries of their own. COPY and
// REG stand here rather than in kOtherNames because they too are accepted without the ';'.
const NamedReference kMarkupNames[] = {{L"amp", U'&'}, {L"lt", U'<'}, {L"gt", U'>'},   {L"quot", U'"'}, {L"AMP", U'&'},
                                       {L"LT", U'<'},  {L"GT", U'>'}, {L"QUOT", U'"'}, {L"COPY", 0xA9}, {L"REG", 0xAE}};

// Accepted only with the closing ';'.
const NamedReference kOtherNames[] = {
    {L"apos", U'\''},     {L"OElig", 0x152},   {L"oelig", 0x153},   {L"Scaron", 0x160},  {L"scaron", 0x161},
    {L"Yuml", 0x178},     {L"fnof", 0x192},    {L"circ", 0x2C6},    {L"tilde", 0x2DC},   {L"ensp", 0x2002},
    {L"emsp", 0x2003},    {L"thinsp", 0x2009}, {L"zwnj", 0x200C},   {L"zwj", 0x200D},    {L"lrm", 0x200E},
    {L"rlm", 0x200F},     {L"ndash", 0x2013},  {L"mdash", 0x2014},  {L"lsquo", 0x2018},  {L"rsquo", 0x2019},
    {L"sbquo", 0x201A},   {L"ldquo", 0x201C},  {L"rdquo", 0x201D},  {L"bdquo", 0x201E},  {L"dagger", 0x2020},
    {L"Dagger", 0x2021},  {L"bull", 0x2022},   {L"hellip", 0x2026}, {L"permil", 0x2030}, {L"prime", 0x2032},
    {L"Prime", 0x2033},   {L"lsaquo", 0x2039}, {L"rsaquo", 0x203A}, {L"oline", 0x203E},  {L"frasl", 0x2044},
    {L"euro", 0x20AC},    {L"image", 0x2111},  {L"weierp", 0x2118}, {L"real", 0x211C},   {L"trade", 0x2122},
    {L"alefsym", 0x2135}, {L"larr", 0x2190},   {L"uarr", 0x2191},   {L"rarr", 0x2192},   {L"darr", 0x2193},
    {L"harr", 0x2194},    {L"crarr", 0x21B5},  {L"lArr", 0x21D0},   {L"uArr", 0x21D1},   {L"rArr", 0x21D2},
    {L"dArr", 0x21D3},    {L"hArr", 0x21D4},   {L"forall", 0x2200}, {L"part", 0x2202},   {L"exist", 0x2203},
    {L"empty", 0x2205},   {L"nabla", 0x2207},  {L"isin", 0x2208},   {L"notin", 0x2209},  {L"ni", 0x220B},
    {L"prod", 0x220F},    {L"sum", 0x2211},    {L"minus", 0x2212},  {L"lowast", 0x2217}, {L"radic", 0x221A},
    {L"prop", 0x221D},    {L"infin", 0x221E},  {L"ang", 0x2220},    {L"and", 0x2227},    {L"or", 0x2228},
    {L"cap", 0x2229},     {L"cup", 0x222A},    {L"int", 0x222B},    {L"there4", 0x2234}, {L"sim", 0x223C},
    {L"cong", 0x2245},    {L"asymp", 0x2248},  {L"ne", 0x2260},     {L"equiv", 0x2261},  {L"le", 0x2264},
    {L"ge", 0x2265},      {L"sub", 0x2282},    {L"sup", 0x2283},    {L"nsub", 0x2284},   {L"sube", 0x2286},
    {L"supe", 0x2287},    {L"oplus", 0x2295},  {L"otimes", 0x2297}, {L"perp", 0x22A5},   {L"sdot", 0x22C5},
    {L"lceil", 0x2308},   {L"rceil", 0x2309},  {L"lfloor", 0x230A}, {L"rfloor", 0x230B}, {L"lang", 0x2329},
    {L"rang", 0x232A},    {L"loz", 0x25CA},    {L"spades", 0x2660}, {L"clubs", 0x2663},  {L"hearts", 0x2665},
    {L"diams", 0x2666}};

// The Greek letters run in code point order with two gaps, so they are spelled out as a list.
const wchar_t* const kGreekCapitals[] = {L"Alpha",   L"Beta", L"Gamma", L"Delta",  L"Epsilon", L"Zeta", L"Eta",
                                         L"Theta",   L"Iota", L"Kappa", L"Lambda", L"Mu",      L"Nu",   L"Xi",
                                         L"Omicron", L"Pi",   L"Rho",   nullptr,   L"Sigma",   L"Tau",  L"Upsilon",
                                         L"Phi",     L"Chi",  L"Psi",   L"Omega"}; // U+0391..U+03A9, U+03A2 unassigned
// The index gives the code point, so order matters: sigmaf at index 17 is 0x3B1 + 17 = U+03C2.
// That slot is filled here, so this list needs no null entry.
const wchar_t* const kGreekSmall[] = {L"alpha",   L"beta", L"gamma", L"delta",  L"epsilon", L"zeta", L"eta",
                                      L"theta",   L"iota", L"kappa", L"lambda", L"mu",      L"nu",   L"xi",
                                      L"omicron", L"pi",   L"rho",   L"sigmaf", L"sigma",   L"tau",  L"upsilon",
                                      L"phi",     L"chi",  L"psi",   L"omega"}; // U+03B1..U+03C9

// What browsers show for the C1 control range in a numeric reference: the Windows-1252 characters.
const char16_t kWindows1252[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                   0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};

// Writes UTF-16 units, taking wchar_t as 16 bits. The value must not exceed 0x10FFFF, or the
// surrogates computed below leave their range.
void AppendCodePoint(char32_t c, std::wstring& out) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        // U+1F600 becomes 0xF600 here; its upper ten bits, 0x3D, give 0xD83D and its lower ten
        // bits, 0x200, give 0xDE00.
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

bool IsAsciiAlphanumeric(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Expects "&#" at the position. Digits are gathered in a local index, and the caller's position
// and output are written only once at least one digit has been found.
bool DecodeNumeric(std::wstring_view source, size_t& position, std::wstring& out) {
    size_t at = position + 2; // past "&#"
    // The source may end right after "&#", so the bound is tested before the character is read.
    bool hex = at < source.size() && (source[at] == L'x' || source[at] == L'X');
    if (hex) ++at;
    size_t digitsStart = at;
    char32_t value = 0;
    bool overflow = false;
    while (at < source.size()) {
        wchar_t c = source[at];
        int digit = -1;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        // The first character that is no digit in the chosen base ends the number: "&#12a" stops
        // at the 'a', while "&#x12a" takes it.
        if (digit < 0) break;
        // After the limit is passed the value is frozen, so a long run of digits cannot wrap round
        // to a small valid number. The remaining digits are still consumed as part of the
        // reference.
        if (!overflow) {
            value = value * (hex ? 16 : 10) + digit;
            if (value > 0x10FFFF) overflow = true;
        }
        ++at;
    }
    // "&#;" and "&#x;" have no digits and are left as text.
    if (at == digitsStart) return false;
    // The ';' is optional for numbers: "&#65 b" gives "A" and leaves the space unread.
    if (at < source.size() && source[at] == L';') ++at;
    // Zero, lone surrogates and values beyond Unicode become U+FFFD. The C1 range goes through the
    // table: "&#150;" is 0x96, index 22, which gives the en dash U+2013.
    if (overflow || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        value = 0xFFFD;
    else if (value >= 0x80 && value <= 0x9F)
        value = kWindows1252[value - 0x80];
    AppendCodePoint(value, out);
    position = at;
    return true;
}

// The longest known name that `candidate` starts with, among all names or only those that may
// stand without ';'.
bool MatchName(std::wstring_view candidate, bool legacyOnly, size_t& length, char32_t& character) {
    // The length doubles as the best match so far, so it has to start at zero whatever the caller
    // passed in.
    length = 0;
    auto consider = [&](std::wstring_view name, char32_t c, bool isLegacy) {
        // Only a strictly longer name replaces the current match, which makes the order of the
        // tables irrelevant. For "notin;" the Latin-1 name "not" matches first with 3 characters,
        // then "notin" replaces it with 5; with legacyOnly set, "not" stays. A candidate shorter
        // than the name yields a shorter substr and cannot match.
        if ((isLegacy || !legacyOnly) && name.size() > length && candidate.substr(0, name.size()) == name) {
            length = name.size();
            character = c;
        }
    };
    // The index is the offset from U+00A0: "copy" at index 9 gives 0xA9.
    for (int i = 0; i < 96; ++i)
        consider(kLatin1Names[i], 0xA0 + i, true);
    for (const NamedReference& reference : kMarkupNames)
        consider(reference.name, reference.character, true);
    for (const NamedReference& reference : kOtherNames)
        consider(reference.name, reference.character, false);
    // The null entry must be skipped, since a string view cannot be built from a null pointer, but
    // it still uses up index 17 so that Sigma lands on U+03A3.
    for (size_t i = 0; i < std::size(kGreekCapitals); ++i)
        if (kGreekCapitals[i]) consider(kGreekCapitals[i], 0x391 + i, false);
    for (size_t i = 0; i < std::size(kGreekSmall); ++i)
        consider(kGreekSmall[i], 0x3B1 + i, false);
    return length > 0;
}

} // namespace

// Expects a '&' at the position. With inAttribute set, an unterminated name is refused in some
// cases where running text would accept it.
bool DecodeCharacterReference(std::wstring_view source, size_t& position, bool inAttribute, std::wstring& out) {
    // A '&' as the last character is plain text; this also keeps the next read inside the source.
    if (position + 1 >= source.size()) return false;
    if (source[position + 1] == L'#') return DecodeNumeric(source, position, out);
    // No name is longer than eight characters; looking further is wasted work on long words.
    std::wstring_view candidate = source.substr(position + 1, 9);
    size_t length = 0;
    char32_t character = 0;
    size_t end = 0;
    bool terminated = false;
    // The first pass tries every name, but its match counts only if a ';' follows directly.
    if (MatchName(candidate, false, length, character)) {
        end = position + 1 + length;
        terminated = end < source.size() && source[end] == L';';
    }
    // The second pass allows only the names that may stand without ';'. For "&notin " the first
    // pass finds "notin" unterminated, then this one finds "not", so running text yields the not
    // sign followed by "in".
    if (!terminated) {
        if (!MatchName(candidate, true, length, character)) return false;
        end = position + 1 + length;
        terminated = end < source.size() && source[end] == L';';
        if (!terminated && inAttribute && end < source.size() &&
            (IsAsciiAlphanumeric(source[end]) || source[end] == L'='))
            return false;
    }
    AppendCodePoint(character, out);
    // The ';' is skipped only if it was there; any other following character stays for the caller
    // to read.
    position = end + (terminated ? 1 : 0);
    return true;
}

} // namespace standin
