// The book's version, language and update-directory steps. The scan and the unzips work on the
// shared thread pool; each worker writes only its own state object and publishes it with an
// end flag, and a routine on the host component applies the result on the main thread.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>

#include "base/DirWalk.h"
#include "base/Error.h"
#include "base/Format.h"
#include "base/Path.h"
#include "base/ThreadPool.h"
#include "core/Logger.h"
#include "core/NativeUnzip.h"
#include "core/ProfilerWatcher.h"
#include "scene/Component.h"
#include "scene/Preferences.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"
#include "update/Validator.h"
#include "update/ZipUtil.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace QVGame {
namespace {

int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Every file below root, relative to it with "/" separators. A folder that cannot be read ends
// the walk with what was found so far.
std::vector<std::string> FilesBelow(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    try {
        qv::WalkDir(root, {}, [&](const qv::DirEntry& e) {
            // The root must end with a slash for the result to be relative: "/up/S/a" below "/up/"
            // gives "S/a", but below "/up" it would give "/S/a".
            if (!e.isDir) out.push_back(qv::ToSlash(e.path.substr(root.size())));
        });
    } catch (const std::exception&) {
    }
    return out;
}

// Polls the flag once a frame and runs finish after it is set. The acquire load pairs with the
// worker's release store, so what the worker wrote before the store is visible to finish. Once the
// flag is seen, each is not called again, so finish must fetch any last progress itself.
Engine::Routine UntilDone(std::shared_ptr<std::atomic<bool>> done, std::function<void()> each,
                          std::function<void()> finish) {
    while (!done->load(std::memory_order_acquire)) {
        if (each) each();
        Engine::WaitFrame frame;
        co_await frame;
    }
    finish();
}

// Runs step at least once and lets one more frame pass after it reports the end. A result known at
// once, such as a refused unzip, thus reaches its callback later and not inside the starting call.
Engine::Routine UntilFinished(std::function<bool()> step, std::function<void()> finish) {
    for (;;) {
        bool finished = step();
        Engine::WaitFrame frame;
        co_await frame;
        if (finished) break;
    }
    finish();
}

void StartOnHost(Engine::Routine routine) {
    UpdateSettings::Get().routineHost()->StartRoutine(std::move(routine));
}

}  // namespace

// Cleans up after the client was replaced by another build. The current build is the default for a
// missing record, so a first start does nothing. The new build time is not stored here: until
// RecordVersion does so, a further launch repeats the clean-up.
void ResourceFileBook::CheckVersion() {
    if (!publish_) return;
    auto& settings = UpdateSettings::Get();
    const std::string build = settings.buildTime();
    if (build.empty() || Engine::Preferences::GetString(BUILD_TIME_KEY, build) == build) return;
    try {
        Validator::DeleteLaunchAssets(settings.language());
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    // Dropped before DeleteDefaultLanguageList, which needs the format for the list name and so
    // picks and stores one afresh.
    if (Engine::Preferences::HasKey(TEXTURE_FORMAT_KEY))
        Engine::Preferences::DeleteKey(TEXTURE_FORMAT_KEY);
    Logger::Log("current language " + settings.language());
    // Changes the settings only; the stored language preference is left alone, unlike in
    // QuickFixClient.
    settings.setLanguage(settings.defaultLanguage());
    Logger::Log("temp set language to default " + settings.language());
    DeleteDefaultLanguageList();
}

// Ends what CheckVersion began: once the build time is stored, the next launch of the same build
// finds nothing to clean. An empty build time is never recorded.
void ResourceFileBook::RecordVersion() {
    if (!publish_) return;
    const std::string build = UpdateSettings::Get().buildTime();
    if (build.empty() || Engine::Preferences::GetString(BUILD_TIME_KEY) == build) return;
    Engine::Preferences::SetString(BUILD_TIME_KEY, build);
    Engine::Preferences::Save();
    Logger::LogWarning("record client build time " + build);
}

// Deletes the current language's launch files, forgets that language and returns to the default
// one, storing the choice. Failures in deleting or rereading are logged and do not stop it. On a
// desktop development build it ends before the list is read again.
void ResourceFileBook::QuickFixClient() {
    auto& settings = UpdateSettings::Get();
    Logger::Log("do QuickFixClient()");
    // Taken before the language is switched, as the deletions and the preference key below concern
    // the old one.
    const std::string language = settings.language();
    try {
        Validator::DeleteLaunchAssets(language);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    if (Engine::Preferences::HasKey("language_" + language))
        Engine::Preferences::DeleteKey("language_" + language);
    Logger::Log("DeleteLaunchAssets " + language);
    DeleteDefaultLanguageList();
    const std::string fallback = settings.defaultLanguage();
    settings.setLanguage(fallback);
    Engine::Preferences::SetString(CLIENT_LANGUAGE_KEY, fallback);
    Engine::Preferences::Save();
    Logger::Log("set to defaultLanguage " + fallback);
    // The cached list may name the launch files just deleted: the relaunch must look for the
    // ones of the list that remains.
    if (!publish_) return;
    try {
        // The forced read bypasses the cached lines. If it fails, the error is logged and the list
        // is left empty or partly filled.
        files_.clear();
        ReadResourceList(2, true, "Deserialize server_res_list only for package 1");
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

// Validates a language and steps down until one is complete. Starting from "de" with deleteAll set
// and default "en", it tries de with deleteAll, en without, en with, and then raises. Starting
// from the default language with deleteAll set, one failure is enough to raise.
void ResourceFileBook::CheckLaunchResource(const std::string& curLanguange,
                                           bool deleteAllIfAnyMissing) {
    auto& settings = UpdateSettings::Get();
    std::string language = curLanguange;
    bool deleteAll = deleteAllIfAnyMissing;
    for (;;) {
        ProfilerWatcher::Begin("检测语言包资源完整性" + language);
        bool complete = Validator::ValidateLanguage(language, deleteAll);
        ProfilerWatcher::EndAndPrint(qv::LogType::Log);
        if (complete) {
            Logger::LogWarning("语言包资源完整，可以正常运行");
            return;
        }
        const std::string fallback = settings.defaultLanguage();
        if (language != fallback) {
            if (Engine::Preferences::HasKey("language_" + language))
                Engine::Preferences::DeleteKey("language_" + language);
            language = fallback;
            settings.setLanguage(fallback);
            Engine::Preferences::SetString(CLIENT_LANGUAGE_KEY, fallback);
            Engine::Preferences::Save();
            Logger::LogWarning("当前语言资源损坏，切成默认语言" + fallback);
            // The default language first gets a check without deletion, even if the caller asked
            // for deletion with the language just given up.
            deleteAll = false;
        } else if (!deleteAll) {
            Logger::LogWarning("当前默认语言资源损坏，删除更新资源");
            deleteAll = true;
        } else {
            throw Engine::Error(qv::FormatN("本语言({0})资源不完整，无法启动", language));
        }
    }
}

// Does the walk on the calling thread. It only adds marks, so one left by a file that has since
// vanished stays. The paths are relative to the update root, the form in which GetAssetFullPath
// looks up storage paths.
void ResourceFileBook::ScanUpdateResList() {
    ProfilerWatcher::Begin("Scaning update path");
    auto paths = FilesBelow(updatePath_);
    for (auto& path : paths) Add(path);
    Logger::Log(qv::FormatN("{0} file(s) in update path.", paths.size()));
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
}

void ResourceFileBook::ScanUpdateResListAsync(Engine::Callback<void()> callback) {
    // Kept in the member rather than in the routine, so that Restart and Destroy can drop it while
    // the scan runs. There is a single slot: a later scan replaces the callback of an earlier one.
    scanCallback_ = callback;
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto paths = std::make_shared<std::vector<std::string>>();
    const auto start = Clock::now();
    // The worker gets its own copy of the root and never touches the book, whose paths and marks
    // belong to the main thread.
    qv::ThreadPool::Shared().Submit([done, paths, root = updatePath_] {
        *paths = FilesBelow(root);
        done->store(true, std::memory_order_release);
    });
    StartOnHost(UntilDone(done, nullptr, [this, paths, start] {
        for (auto& path : *paths) Add(path);
        Logger::Log(qv::FormatN("{0} file(s) in update path.", paths->size()));
        Logger::Log(qv::FormatN("ScanUpdateResListAsync cost {0}ms", MillisecondsSince(start)));
        // The slot is emptied before the call, so a callback that starts another scan does not
        // have its new callback wiped.
        auto callback = std::move(scanCallback_);
        scanCallback_ = nullptr;
        if (callback) callback();
    }));
}

void ResourceFileBook::UnzipFileAsync(const std::string& inputFilePath,
                                      const std::string& outputFolder,
                                      Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                                      Engine::Callback<void(std::string)> onResult) {
    // Shared by worker and routine, and kept alive by whichever finishes last. The counters are
    // atomic because they are read while the unzip runs; the error is read only after the end
    // flag.
    struct State {
        std::atomic<int64_t> current{0}, total{0};
        std::string error;  // published by done
    };
    auto state = std::make_shared<State>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    const auto start = Clock::now();
    qv::ThreadPool::Shared().Submit([state, done, inputFilePath, outputFolder] {
        ZipUtil::UnZipInThread(
            inputFilePath, outputFolder,
            [state](int64_t current, int64_t total) {
                // The two counters are stored separately, so a poll may see a new current beside
                // an older total. Before the first report both are 0, and onUnzipUpdate must cope
                // with a total of 0.
                state->current.store(current);
                state->total.store(total);
            },
            [state](std::string error) { state->error = std::move(error); });
        done->store(true, std::memory_order_release);
    });
    auto update = [state, onUnzipUpdate] {
        if (onUnzipUpdate) onUnzipUpdate(state->current.load(), state->total.load());
    };
    StartOnHost(UntilDone(done, update, [=] {
        // One last report, because the polling loop may have ended before it saw the final
        // counters.
        update();
        Logger::LogWarning(
            qv::FormatN("Unzip {0} costs {1}ms", inputFilePath, MillisecondsSince(start)));
        if (onResult) onResult(state->error);
    }));
}

// Leaves the work to NativeUnzip and polls its status once a frame. onResult receives the error
// code as decimal text, so its argument is never empty, whereas UnzipFileAsync passes the error
// text itself.
void ResourceFileBook::UnzipFileAsync2(const std::string& inputFilePath,
                                       const std::string& outputFolder,
                                       Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                                       Engine::Callback<void(std::string)> onResult) {
    const auto start = Clock::now();
    // Held by pointer because step writes it and the finishing function reads it, each through its
    // own copy.
    auto error = std::make_shared<int32_t>(-1);
    std::function<bool()> step;
    if (NativeUnzip::Start(inputFilePath, outputFolder)) {
        step = [error, onUnzipUpdate] {
            const NativeUnzip::Status s = NativeUnzip::status();
            *error = s.error;
            if (onUnzipUpdate) onUnzipUpdate(int64_t(s.current), int64_t(s.count));
            return s.finished != 0;
        };
    } else {
        // The status belongs to the unzip already running: report this one as refused.
        step = [error] {
            *error = NativeUnzip::Busy;
            // Finished at the first step; onUnzipUpdate is not called for a refused start.
            return true;
        };
    }
    StartOnHost(UntilFinished(step, [=] {
        Logger::LogWarning(
            qv::FormatN("Unzip {0} costs {1}ms", inputFilePath, MillisecondsSince(start)));
        if (onResult) onResult(std::to_string(*error));
    }));
}

// Deletes the update directory's files below GameAssets/ and S/ that the comma-separated list does
// not name. The candidates come from the marks, not the disk, so a file no scan or Add has
// recorded is left alone. An empty list reserves nothing.
void ResourceFileBook::DeleteUnuseFiles(const std::string& reserveFileList) {
    std::set<std::string> reserve;
    // The bound includes the size so that the part after the last comma is read too. "a, b,,c"
    // gives a, b and c: blanks are trimmed and the empty part is skipped.
    for (size_t at = 0; at <= reserveFileList.size();) {
        size_t comma = std::min(reserveFileList.find(',', at), reserveFileList.size());
        std::string part = reserveFileList.substr(at, comma - at);
        size_t a = part.find_first_not_of(" \t\r\n");
        if (a != std::string::npos)
            reserve.insert(qv::ToSlash(part.substr(a, part.find_last_not_of(" \t\r\n") - a + 1)));
        at = comma + 1;
    }
    Logger::Log(qv::FormatN("reserve {0} files", reserve.size()));
    // The keys are copied out first because Remove erases from exist_, which must not happen while
    // it is being walked.
    std::vector<std::string> keys;
    for (auto& [key, mark] : exist_)
        if (mark == EExistLocation::Update || mark == EExistLocation::LocalAndUpdate)
            keys.push_back(key);
    int deleted = 0;
    for (const std::string& key : keys) {
        // Reserved names must equal the recorded key exactly. Other folders, such as ResList/, are
        // never touched.
        if (reserve.count(key) ||
            !(key.starts_with(GAME_ASSETS_FOLDER_NAME) || key.starts_with(LUA_PACK_FOLDER_NAME)))
            continue;
        const std::string full = updatePath_ + key;
        std::error_code ec;
        if (!fs::is_regular_file(full, ec)) {
            Logger::LogWarning("要删除的文件不存在？" + full);
            continue;
        }
        Logger::Log(qv::FormatN("to delete {0} in {1}", key, updatePath_));
        if (!fs::remove(full, ec) || ec) {
            Logger::LogError("cannot delete " + full + ": " + ec.message());
            continue;
        }
        ++deleted;
        // Reached only when the file is really gone, so a failed deletion keeps its mark. A file
        // also in the package falls back to Local and remains usable.
        Remove(key);
    }
    Logger::Log(qv::FormatN("totally deleted {0} file(s)", deleted));
    if (deleted == 0) Logger::LogError("大版本更新没有新资源？还是小版本更新也调用该方法？");
    // Reset whatever the outcome, so files that could not be deleted do not by themselves cause
    // another run.
    Engine::Preferences::SetInt(DELETE_UNUSE_FILES_KEY, 0);
    Engine::Preferences::Save();
}

// For default language "en" and format "astc" the list is "ResList/en_astc". The name uses the
// texture format in force now, which is chosen and stored if none was.
void ResourceFileBook::DeleteDefaultLanguageList() {
    const std::string fallback = UpdateSettings::Get().defaultLanguage();
    Validator::DeleteUpdatedFiles({}, RES_LIST_FOLDER_NAME + GetServerResListName(fallback));
}

}  // namespace QVGame
