#pragma once
// The one Java VM of a test process, started on first use with the stand-in host on its class
// path and JNI checking on. Its assets folder ("qv.assets") is the same for the whole process.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/JavaHost.h"

namespace qvtest {

inline const std::string& JavaAssetsDir() {
    static const std::string* dir = [] {
        char name[] = "/tmp/qvgame-assets-XXXXXX";
        auto* made = new std::string(mkdtemp(name));
        std::atexit([] { std::filesystem::remove_all(JavaAssetsDir()); });
        return made;
    }();
    return *dir;
}

inline void StartJavaTestHost() {
    if (qv::JavaHost::Started()) return;
    qv::JavaHost::Start(QV_TEST_JAVA_CLASSES,
                        {"-Xcheck:jni", "-Dqv.assets=" + JavaAssetsDir(), "-Xss2m", "-Xmx128m"});
}

}  // namespace qvtest
