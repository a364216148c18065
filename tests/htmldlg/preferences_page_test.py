#!/usr/bin/env python3
"""The preferences page's own script in a real browser.

Headless Chromium loads the page exactly as the program carries it (the "PREFERENCES" resource of
quillfen.exe, GBK text), with a stand-in for the program's side of the "javascript:" calls that
records them, and plays the user: the first tab on load, hovering, every tab, every link, and the
unload. The page's text must come out of GBK as the program's Chinese texts.

    preferences_page_test.py QUILLFEN_EXE [--shots DIR]

With --shots it also saves a screenshot of each tab, with the dialog's host style sheet applied as
the program's dialog applies it.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RT_HTML = 23
HOST_STYLE = ("h5,td {font-family:宋体;font-size:9pt}.lihover {background-color:#8fb9c4;color:#333333}"
              ".liston {background-color:#234364;color:#FFFFFF}")
FORMS = ["General", "Tabs", "Security", "Advanced"]
TAB_TEXTS = [" 常规 ", " 标签 ", " 安全 ", " 高级 "]
# form, name, type, value, checked, the text of its label (or heading before it)
INPUTS = [
    ("General", "Homepage", "text", "", False, "主页"),
    ("General", "Startup", "radio", "0", False, "显示空白页"),
    ("General", "Startup", "radio", "1", True, "显示主页"),
    ("General", "Startup", "radio", "2", False, "显示上次打开标签和窗口"),
    ("General", "CheckDefault", "checkbox", "on", False, '总在启动时检查 "Quillfen浏览器" 是否为默认浏览器'),
    ("Tabs", "AlwaysShowTabBar", "checkbox", "on", True, "总是显示标签栏"),
    ("Tabs", "SelectNewTab", "checkbox", "on", True, "自动选择新标签和窗口"),
    ("Tabs", "ConfirmClose", "checkbox", "on", True, "确认关闭多个标签"),
    ("Security", "ShowImages", "checkbox", "on", True, "显示图片"),
    ("Security", "RunScripts", "checkbox", "on", True, "运行脚本"),
    ("Security", "RunJava", "checkbox", "on", True, "运行 Java 程序"),
    ("Security", "RunActiveX", "checkbox", "on", True, "运行 ActiveX"),
    ("Security", "DownloadActiveX", "checkbox", "on", True, "下载 ActiveX"),
    ("Security", "BlockPopup", "checkbox", "on", True, "阻止自动弹出窗口"),
    ("Security", "BlockFileType", "text", "", False, "过滤文件类型: (*.gif;*.jpg;*.swf;)"),
    ("Advanced", "OnlyOne", "checkbox", "on", False, '仅允许一个 "Quillfen浏览器" 窗口'),
    ("Advanced", "MinimizeToTray", "checkbox", "on", False, "最小化到系统托盘"),
    ("Advanced", "ShowScriptError", "checkbox", "on", True, "禁止显示脚本错误对话框"),
]
LINKS = [("使用当前页", "UseCurrentPage()"), ("还原为默认", "RestoreToDefault()"), ("设为默认浏览器", "SetDefaultBrowser()")]


def resource(exe, type_id, name):
    """The bytes of a named resource of a PE file."""
    data = open(exe, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    to_offset = None
    for i in range(sections):
        entry = table + 40 * i
        size, rva, _, raw = struct.unpack_from("<IIII", data, entry + 8)
        if rva <= resource_rva < rva + max(size, 1):
            to_offset = lambda address, rva=rva, raw=raw: address - rva + raw
    assert to_offset, "no resource section"
    base = to_offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            if key & 0x80000000:
                length = struct.unpack_from("<H", data, base + (key & 0x7FFFFFFF))[0]
                start = base + (key & 0x7FFFFFFF) + 2
                key = data[start:start + 2 * length].decode("utf-16-le")
            yield key, target

    for key, target in entries(0):
        if key != type_id:
            continue
        for key2, target2 in entries(target & 0x7FFFFFFF):
            if key2 != name:
                continue
            for _, target3 in entries(target2 & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + target3)
                return data[to_offset(rva):to_offset(rva) + size]
    raise AssertionError("resource %s not found" % name)


# The program's side of the calls, recording them, and the user's part of the scenario.
RECORDER = """<script type="text/javascript">
var programCalls = [];
function recordCall(name, form) { programCalls.push(name + "(" + (form ? form.id : "") + ")"); }
function FillForm(form) { recordCall("FillForm", form); }
function SaveForm(form) { recordCall("SaveForm", form); }
function UseCurrentPage() { recordCall("UseCurrentPage"); }
function RestoreToDefault() { recordCall("RestoreToDefault"); }
function SetDefaultBrowser() { recordCall("SetDefaultBrowser"); }
function settle(then) { setTimeout(then, 100); }
function pageState() {
    var state = { calls: programCalls.slice(0), shown: [], classes: [] };
    for (var i = 0; i < 4; i++) {
        state.shown.push(getComputedStyle(document.getElementById(tabForms[i])).display != "none");
        state.classes.push(document.getElementById("tab" + i).className);
    }
    return state;
}
function finish(result) {
    var out = document.createElement("pre");
    out.id = "result";
    out.textContent = JSON.stringify(result);
    document.body.appendChild(out);
}
function hover(index, over) {
    document.getElementById("tab" + index).dispatchEvent(new MouseEvent(over ? "mouseover" : "mouseout"));
}
window.addEventListener("load", function () { settle(function () {
    var result = { title: document.title, onLoad: pageState(), tabs: [], inputs: [], labels: [], links: [] };
    var items = document.getElementsByTagName("li");
    for (var i = 0; i < items.length; i++) result.tabs.push(items[i].innerText);
    var inputs = document.getElementsByTagName("input");
    for (var i = 0; i < inputs.length; i++) {
        var input = inputs[i];
        result.inputs.push([input.form.id, input.name, input.type, input.value, input.checked]);
    }
    result.text = document.body.textContent;
    var anchors = document.getElementsByTagName("a");
    for (var i = 0; i < anchors.length; i++) result.links.push([anchors[i].innerText, anchors[i].getAttribute("href")]);
    hover(1, true); result.hoverOver = pageState().classes;
    hover(1, false); result.hoverOut = pageState().classes;
    hover(0, true); result.hoverActive = pageState().classes;
    document.getElementById("tab2").click();
    settle(function () {
        result.afterTab2 = pageState();
        document.getElementById("tab2").click();
        document.getElementById("tab0").click();
        settle(function () {
            result.afterRevisits = pageState();
            for (var i = 0; i < anchors.length; i++) anchors[i].click();
            settle(function () {
                result.afterLinks = pageState();
                window.onunload();
                settle(function () { result.afterUnload = pageState(); finish(result); });
            });
        });
    });
}); });
</script>
"""

# For a screenshot: the dialog's host style sheet, tab N selected and the next one hovered.
SHOT = """<style type="text/css">%s</style>
<script type="text/javascript">
function FillForm() {} function SaveForm() {}
window.addEventListener("load", function () { setTimeout(function () {
    selectTab(%d);
    hoverTab(document.getElementById("tab%d"), true);
}, 0); });
</script>
"""


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise AssertionError("headless Chromium is missing: tools/setup installs Debian's chromium")


def run_chromium(args):
    command = [chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
               "--disable-dev-shm-usage", "--user-data-dir=" + profile] + args
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120).stdout


def with_injected(page, text):
    head = page.index(b"<head>") + len(b"<head>")
    return page[:head] + text.encode("gbk") + page[head:]


def check(condition, message):
    if not condition:
        failures.append(message)


def main():
    exe = sys.argv[1]
    shots = sys.argv[sys.argv.index("--shots") + 1] if "--shots" in sys.argv else None
    page = resource(exe, RT_HTML, "PREFERENCES")
    check(b'charset=gb2312' in page, "the page declares gb2312")
    page.decode("gbk")  # the whole page is GBK text
    check("参数选择...".encode("gbk") in page, "the title is stored as GBK bytes")

    scenario = os.path.join(folder, "scenario.htm")
    open(scenario, "wb").write(with_injected(page, RECORDER))
    dom = run_chromium(["--virtual-time-budget=5000", "--dump-dom", "file://" + scenario]).decode("utf-8")
    start = dom.find('<pre id="result">')
    if start < 0:
        failures.append("the scenario did not finish: " + dom[-2000:])
        return
    text = dom[start + len('<pre id="result">'):dom.index("</pre>", start)]
    result = json.loads(text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&amp;", "&"))

    check(result["title"] == "参数选择...", "title %r" % result["title"])
    check(result["tabs"] == [t.strip() for t in TAB_TEXTS] or result["tabs"] == TAB_TEXTS, "tabs %r" % result["tabs"])
    expected_inputs = [[f, n, t, v, c] for f, n, t, v, c, _ in INPUTS]
    check(result["inputs"] == expected_inputs, "inputs %r" % result["inputs"])
    for _, _, _, _, _, label in INPUTS:
        check(label in result["text"], "label %r is on the page" % label)
    for heading in ("启动", "网页内容"):
        check(heading in result["text"], "heading %r is on the page" % heading)
    check(result["links"] == [[t, "javascript:" + c] for t, c in LINKS], "links %r" % result["links"])

    on_load = result["onLoad"]
    check(on_load["calls"] == ["FillForm(General)"], "on load %r" % on_load["calls"])
    check(on_load["shown"] == [True, False, False, False], "shown on load %r" % on_load["shown"])
    check(on_load["classes"] == ["liston", "", "", ""], "classes on load %r" % on_load["classes"])
    check(result["hoverOver"] == ["liston", "lihover", "", ""], "hover %r" % result["hoverOver"])
    check(result["hoverOut"] == ["liston", "", "", ""], "hover out %r" % result["hoverOut"])
    check(result["hoverActive"] == ["liston", "", "", ""], "hover on the active tab %r" % result["hoverActive"])
    tab2 = result["afterTab2"]
    check(tab2["calls"] == ["FillForm(General)", "FillForm(Security)"], "tab 2 %r" % tab2["calls"])
    check(tab2["shown"] == [False, False, True, False], "tab 2 shown %r" % tab2["shown"])
    check(tab2["classes"] == ["", "", "liston", ""], "tab 2 classes %r" % tab2["classes"])
    revisits = result["afterRevisits"]
    check(revisits["calls"] == tab2["calls"], "a tab is filled once %r" % revisits["calls"])
    check(revisits["shown"] == [True, False, False, False], "back on tab 0 %r" % revisits["shown"])
    links = result["afterLinks"]["calls"][len(tab2["calls"]):]
    check(links == [c for _, c in LINKS], "links call %r" % links)
    unload = result["afterUnload"]["calls"][len(result["afterLinks"]["calls"]):]
    check(unload == ["SaveForm(General)", "SaveForm(Security)"], "unload saves the shown forms %r" % unload)

    if shots:
        for index in range(4):
            shot_page = os.path.join(folder, "shot%d.htm" % index)
            open(shot_page, "wb").write(with_injected(page, SHOT % (HOST_STYLE, index, (index + 1) % 4)))
            target = os.path.join(shots, "prefs-chromium-%d-%s.png" % (index, FORMS[index].lower()))
            run_chromium(["--window-size=640,400", "--hide-scrollbars", "--virtual-time-budget=2000",
                          "--screenshot=" + target, "file://" + shot_page])
            check(os.path.exists(target), "screenshot " + target)


if __name__ == "__main__":
    failures = []
    folder = tempfile.mkdtemp(prefix="quillfen-prefs-")
    profile = os.path.join(folder, "profile")
    try:
        main()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    print("preferences page:", "FAILED" if failures else "passed")
    sys.exit(1 if failures else 0)
