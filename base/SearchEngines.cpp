// Search engines and completion templates.
#include "base/SearchEngines.h"

#include "base/TextConvert.h"

// WideToAnsi fills the names during dynamic initialisation, so static initialisers in other source
// files must not read them.
TSearchEngine SearchEngines[SearchEngineCount] = {
    {WideToAnsi(L"百度"), "http://www.baidu.com/baidu?wd=%s&tn=quillfenet_dg", nullptr},
    {WideToAnsi(L"谷歌"), "http://www.google.cn/search?hl=zh-CN&q=%s", nullptr},
};

// Literals only, so usable even before that.
const char* const CompletionTemplates[CompletionTemplateCount] = {
    "http://www.%s.com/",
    "http://www.%s.net/",
    "http://www.%s.org/",
};
