// The command-line argument and the paths derived from the executable's own path.
#include <gtest/gtest.h>
#include "shell/CommandLine.h"
#include "shell/Entry.h"

namespace {

// One row: a raw command line as Windows passes it, program name included, with the argument
// expected from it and whether that counts as an address.
struct TArgumentCase {
    const char* Label;
    const char* CommandLine;
    const char* Argument;
    bool IsAddress;
};

// Spaces and quotes before the argument are skipped as one run, and then at most one quote is
// taken off its end. So " "" x" shrinks to x" and then to x, while "page.htm"" keeps one of its
// two closing quotes.
const TArgumentCase ArgumentCases[] = {
    {"no argument, quoted program", "\"C:\\Program Files\\Quillfen\\quillfen.exe\"", "", false},
    {"no argument, bare program", "quillfen.exe", "", false},
    {"empty line", "", "", false},
    {"trailing spaces only", "\"C:\\q\\quillfen.exe\"   ", "", false},
    {"quoted path, three spaces, quoted address with a space",
     "\"C:\\Program Files\\Quillfen\\quillfen.exe\"   \"http://example.com/a b.html\"", "http://example.com/a b.html",
     true},
    {"bare program and address", "quillfen.exe http://example.com/", "http://example.com/", true},
    {"spaces and quotes before the argument are all skipped", "quillfen.exe \" \"\" x\"", "x", true},
    {"inner spaces and quotes kept", "quillfen.exe C:\\My Files\\a \"b\".htm", "C:\\My Files\\a \"b\".htm", true},
    {"one closing quote removed", "quillfen.exe \"page.htm\"\"", "page.htm\"", true},
    {"dash option", "\"C:\\q\\quillfen.exe\" -nohome", "-nohome", false},
    {"slash option", "\"C:\\q\\quillfen.exe\" /reinstall", "/reinstall", false},
    {"quoted option", "\"C:\\q\\quillfen.exe\" \"-x\"", "-x", false},
    {"unbalanced quote around the program takes the whole line", "\"C:\\q\\quillfen.exe http://a", "", false},
    {"unbalanced quote around the argument", "quillfen.exe \"http://a b", "http://a b", true},
    {"a lone quote", "\"", "", false},
    {"quotes only after the program", "\"C:\\q\\quillfen.exe\" \"\"\"", "", false},
    {"GBK path", "quillfen.exe C:\\\xca\xd5\xb2\xd8\\\xb0\xd9.htm", "C:\\\xca\xd5\xb2\xd8\\\xb0\xd9.htm", true},
};

TEST(CommandLine, ArgumentFollowsTheRules) {
    for (const TArgumentCase& row : ArgumentCases) {
        SCOPED_TRACE(row.Label);
        std::string argument = CommandLineArgument(row.CommandLine);
        EXPECT_EQ(argument, row.Argument);
        // Judged on the extracted text, not on the raw line. Empty text and text starting with a
        // dash or slash are no address, even if the option was quoted.
        EXPECT_EQ(IsAddressArgument(argument), row.IsAddress);
    }
}

// Both results are derived from the path text alone, so the files named in the rows need not
// exist.
TEST(CommandLine, SettingsFileAndProgramDirComeFromTheExecutablePath) {
    struct TPathCase {
        const char* Label;
        const char* Executable;
        const char* SettingsFile;
        const char* ProgramDir;
    };
    // Only the extension of the last path component is replaced, whatever its case: C:\v1.2\q.exe
    // gives q.ini and leaves the dot in v1.2 alone. The folder keeps its trailing backslash, so a
    // file name can be appended directly.
    const TPathCase rows[] = {
        {"plain", "C:\\Quillfen\\quillfen.exe", "C:\\Quillfen\\quillfen.ini", "C:\\Quillfen\\"},
        {"upper-case extension", "D:\\A B\\Q.EXE", "D:\\A B\\Q.ini", "D:\\A B\\"},
        {"GBK folder", "C:\\\xca\xd5\xb2\xd8\\q.exe", "C:\\\xca\xd5\xb2\xd8\\q.ini", "C:\\\xca\xd5\xb2\xd8\\"},
        {"dots in the folder", "C:\\v1.2\\q.exe", "C:\\v1.2\\q.ini", "C:\\v1.2\\"},
    };
    for (const TPathCase& row : rows) {
        SCOPED_TRACE(row.Label);
        EXPECT_EQ(SettingsFileFor(row.Executable), row.SettingsFile);
        EXPECT_EQ(ProgramDirFor(row.Executable), row.ProgramDir);
    }
}

} // namespace
