// The launch-error dialog in a real window: qvclient runs windowed on an X server of its own
// with a broken script update; the dialog is drawn, and a real mouse click on its button runs
// the quick fix, after which the packaged game starts. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PackWriter.h"
#include "base/Digest.h"
#include "base/File.h"
#include "core/PackKey.h"
#include "core/ScriptPackWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "update/ResListText.h"

namespace {

using namespace QVGame;

bool Have(const char* program) {
    return qvtest::RunProgram(std::string("command -v ") + program + " >/dev/null 2>&1") == 0;
}

TEST(DialogWindowTest, ALaunchErrorDialogIsClickedAndTheRepairedGameStarts) {
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    qvtest::TempDir dir;
    dir.Write("game/Scripts/Agent.lua", "");
    dir.Write("game/Scripts/Main.lua", "print('GAME STARTED')\nApplicationUtil.Quit()\n");
    qvpack::WritePackage(dir / "game", dir / "out", {});
    // The update of s0 that the resource list points at is broken.
    auto packaged = qv::ReadFile(dir / "out/package/S/s0");
    ScriptPackWriter broken;
    broken.AddSource("Main", "error('broken update')", "Main.lua");
    const std::string md5Path = ResListText::Md5Path("s0", qv::Md5Hex(packaged), "0");
    std::filesystem::create_directories(
        std::filesystem::path(dir / ("data/" + md5Path)).parent_path());
    broken.Write(dir / ("data/" + md5Path), PackKey::Get());

    // A 640 x 360 window centres the 420 x 240 dialog at (110, 60); its one button lies at
    // (150, 144) in it, 120 x 60: the click goes to the button's middle.
    const int display = 90 + int(::getpid() % 100);
    const std::string script =
        "unset SDL_VIDEODRIVER; Xvfb :" + std::to_string(display) +
        " -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & X=$!; export DISPLAY=:" +
        std::to_string(display) + "; sleep 1; " + QV_CLIENT_EXE + " " + (dir / "out/package") +
        " --data " + (dir / "data") + " --size 640x360 --frames 1200 > " + (dir / "log") +
        " 2>&1 & C=$!; " +
        "W=$(xdotool search --sync --onlyvisible --pid $C 2>/dev/null | head -1); sleep 2; " +
        "xdotool mousemove --window $W 320 234 mousedown 1 sleep 0.2 mouseup 1; wait $C; R=$?; "
        "kill $X; exit $R";
    std::string out;
    const int status = qvtest::RunProgram("sh -c '" + script + "' 2>&1", &out);
    const std::string log = qv::ReadTextFile(dir / "log");
    EXPECT_EQ(status, 0) << out << log;
    EXPECT_NE(log.find("客户端文件损坏"), std::string::npos) << log;
    EXPECT_NE(log.find("GAME STARTED"), std::string::npos) << log;
}

}  // namespace
