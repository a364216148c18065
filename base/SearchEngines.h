// The built-in search engines and address completion templates of the address and search boxes.
#pragma once

#include <windows.h>
#include <string>

struct TSearchEngine {
    std::string Name; // ANSI display name
    std::string Url;  // ANSI address template; "%s" stands for the search words
    HICON Icon;       // the engine site's icon; 0 until one is found at start-up or by a search tab
};

// Indexed by [General] Search. The names are converted to the ANSI code page before main runs.
constexpr int SearchEngineCount = 2;
extern TSearchEngine SearchEngines[SearchEngineCount];

// Ctrl, Shift and Alt + Enter in the address box: the typed word in the place of "%s".
const int CompletionTemplateCount = 3;
extern const char* const CompletionTemplates[CompletionTemplateCount];
