#include "PackWriter.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <set>

#include "BundlePacker.h"
#include "NavMeshBuilder.h"
#include "base/Digest.h"
#include "base/DirWalk.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/ZipWriter.h"
#include "core/ScriptPackWriter.h"
#include "core/XXTEA.h"
#include "update/NameMapConfig.h"
#include "update/ResListText.h"

namespace fs = std::filesystem;

namespace qvpack {
namespace {

// 1980-01-01, the first time a zip entry can hold: one time for every entry.
constexpr std::time_t kEntryTime = 315532800;

struct Resource {
    std::string path;  // the resource path, "x/y.bin" for Files/x/y.bin
    qv::Bytes bytes;
    std::string md5;
    bool remote = false;
};

bool Remote(const GameConfig& config, const std::string& path) {
    for (auto& pattern : config.remote)
        if (fnmatch(pattern.c_str(), path.c_str(), 0) == 0) return true;
    return false;
}

std::vector<Resource> ReadFiles(const std::string& gameFolder, const GameConfig& config) {
    std::vector<Resource> out;
    const std::string root = gameFolder + "/Files";
    if (!fs::is_directory(root)) return out;
    qv::WalkDir(root, {}, [&](const qv::DirEntry& e) {
        if (e.isDir) return;
        Resource r;
        r.path = qv::ToSlash(e.path.substr(root.size() + 1));
        if (r.path.find_first_of(",'\n") != std::string::npos)
            throw PackError(e.path + ": a resource path may not hold a comma, quote or newline");
        r.bytes = qv::ReadFile(e.path);
        r.md5 = qv::Md5Hex(r.bytes);
        r.remote = Remote(config, r.path);
        out.push_back(std::move(r));
    });
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.path < b.path; });
    return out;
}

std::string ListLine(const std::string& path, const std::string& md5, int type, size_t size) {
    return "{'" + path + "','" + md5 + "','0','" + std::to_string(type) + "','" +
           std::to_string(size) + "'},";
}

// The entry scripts (Scripts/*.lua) and the modules of the trunk (Scripts/Base/a/b.lua is module
// a.b) go, compiled, into the pack "s0"; other folders of Scripts/ are desktop branches. A
// syntax error stops the packing with file and line.
qv::Bytes BuildScriptPack(const std::string& gameFolder, const std::string& key) {
    QVGame::ScriptPackWriter writer;
    const std::string root = gameFolder + "/Scripts";
    std::vector<std::pair<std::string, std::string>> scripts;  // module, path
    qv::WalkDir(root, {}, [&](const qv::DirEntry& e) {
        if (e.isDir || e.path.size() < 5 || e.path.compare(e.path.size() - 4, 4, ".lua") != 0)
            return;
        std::string rel = qv::ToSlash(e.path.substr(root.size() + 1));
        rel = rel.substr(0, rel.size() - 4);
        if (rel.find('/') == std::string::npos)
            scripts.emplace_back(rel, e.path);
        else if (rel.rfind("Base/", 0) == 0)
            scripts.emplace_back(rel.substr(5), e.path);
    });
    std::sort(scripts.begin(), scripts.end());
    for (auto& [module, path] : scripts) {
        try {
            writer.AddFile(module, path);
        } catch (const Engine::Error& e) {
            throw PackError(e.what());
        }
    }
    return writer.Build(key);
}

class Output {
public:
    Output(const std::string& out, const GameConfig& config, bool scramble)
        : package_(out + "/package"),
          server_(out + "/server"),
          config_(config),
          scramble_(scramble) {}

    // A file of the package under its packaged name (scrambled when the package is).
    void Package(const std::string& name, qv::Bytes bytes) {
        std::string stored = name;
        if (scramble_) {
            stored = "c/" + qv::Md5Hex(qv::AsBytes(config_.package + ":" + name)).substr(0, 20);
            names_[name] = stored;
            QVGame::NameMapConfig::Scramble(bytes, uint32_t(config_.dataKey));
        }
        present_.push_back(name);
        Write(package_ + "/" + stored, bytes);
    }
    // A file of the package under its own name, never scrambled.
    void Plain(const std::string& name, const qv::Bytes& bytes) {
        Write(package_ + "/" + name, bytes);
    }
    void Server(const std::string& name, const qv::Bytes& bytes) {
        Write(server_ + "/" + name, bytes);
    }

    void Finish(const std::string& fileListName) {
        if (!scramble_) {
            std::sort(present_.begin(), present_.end());
            std::string list;
            for (auto& name : present_) list += name + "\n";
            Plain(fileListName, qv::Bytes(list.begin(), list.end()));
            return;
        }
        std::string text = QVGame::NameMapConfig::Write(true, config_.dataKey, names_, {});
        qv::Bytes bytes(text.begin(), text.end());
        QVGame::NameMapConfig::Scramble(bytes, config_.configKey);
        Plain(QVGame::NameMapConfig::FileName(config_.package), bytes);
    }

private:
    static void Write(const std::string& path, const qv::Bytes& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        qv::WriteFileAtomic(path, bytes);
    }

    std::string package_, server_;
    const GameConfig& config_;
    bool scramble_;
    std::map<std::string, std::string> names_;
    std::vector<std::string> present_;
};

// Bundles and their dependency table are resources like the files of Files/: listed, stored
// under their MD5 path, scrambled with the package and kept on the server when "remote" says.
void AddBundles(const std::string& gameFolder, const GameConfig& config,
                std::vector<Resource>& files) {
    auto bundles = BuildBundles(gameFolder);
    // A game without bundles of its own has only the shader bundle, which depends on nothing.
    const bool ownBundles = fs::is_directory(gameFolder + "/Bundles");
    std::vector<Resource> more;
    for (auto& b : bundles) {
        // The shader bundle is read as an encrypted zip with the shader key.
        if (b.name == kShaderBundle)
            more.push_back({b.name, EncryptZip("shaders", b.bytes, config.shaderKey), "", false});
        else
            more.push_back({b.name, std::move(b.bytes), "", false});
    }
    if (ownBundles)
        more.push_back(
            {"dep.bin", EncryptZip("dep.bin", DependencyTable(bundles), config.depKey), "", false});
    std::set<std::string> taken;
    for (auto& f : files) taken.insert(f.path);
    for (auto& r : more) {
        if (!taken.insert(r.path).second)
            throw PackError(gameFolder + "/Bundles/" + r.path + ": the resource path '" + r.path +
                            "' is also a file of Files/");
        r.md5 = qv::Md5Hex(r.bytes);
        r.remote = Remote(config, r.path);
        files.push_back(std::move(r));
    }
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.path < b.path; });
    // Loose packages keep plain paths, where "ui" and "ui/x" cannot both be files.
    for (auto& f : files)
        for (size_t at = f.path.find('/'); at != std::string::npos; at = f.path.find('/', at + 1))
            if (taken.count(f.path.substr(0, at)))
                throw PackError(gameFolder + ": '" + f.path.substr(0, at) +
                                "' is both a resource and a folder of '" + f.path + "'");
}

// Navmesh/<name>.gltf (or .glb) becomes the navigation file navm/<name>.navm.
void AddNavMeshes(const std::string& gameFolder, const GameConfig& config,
                  std::vector<Resource>& files) {
    const fs::path root = fs::path(gameFolder) / "Navmesh";
    if (!fs::is_directory(root)) return;
    std::vector<fs::path> meshes;
    for (auto& e : fs::directory_iterator(root))
        if (e.is_regular_file() &&
            (e.path().extension() == ".gltf" || e.path().extension() == ".glb"))
            meshes.push_back(e.path());
    std::sort(meshes.begin(), meshes.end());
    std::set<std::string> taken;
    for (auto& f : files) taken.insert(f.path);
    for (auto& m : meshes) {
        Resource r{"navm/" + m.stem().string() + ".navm", BuildNavMesh(m.string()), "", false};
        if (!taken.insert(r.path).second)
            throw PackError(m.string() + ": the resource path '" + r.path +
                            "' is taken by another file");
        r.md5 = qv::Md5Hex(r.bytes);
        r.remote = Remote(config, r.path);
        files.push_back(std::move(r));
    }
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.path < b.path; });
}

void CheckGame(const std::string& gameFolder) {
    if (!fs::is_directory(gameFolder)) throw PackError(gameFolder + ": not a folder");
    for (const char* entry : {"Scripts/Agent.lua", "Scripts/Main.lua"})
        if (!fs::is_regular_file(gameFolder + "/" + entry))
            throw PackError(gameFolder + "/" + entry + ": missing");
}

}  // namespace

std::vector<uint8_t> EncryptZip(const std::string& entry, const std::vector<uint8_t>& content,
                                const std::string& key) {
    const std::string tmp = qv::TempPathBeside(fs::temp_directory_path() / "qvpack-list.zip");
    {
        qv::ZipWriter zip(tmp, 9);
        zip.AddBytes(entry, content, kEntryTime);
        zip.Finish();
    }
    auto bytes = qv::ReadFile(tmp);
    fs::remove(tmp);
    return QVGame::XXTEA::Encrypt(bytes, std::vector<uint8_t>(key.begin(), key.end()));
}

std::vector<uint8_t> EncryptList(const std::string& text, const std::string& key) {
    return EncryptZip("reslist.txt", qv::Bytes(text.begin(), text.end()), key);
}

void WritePackage(const std::string& gameFolder, const std::string& out,
                  const PackOptions& options) {
    CheckGame(gameFolder);
    GameConfig config = GameConfig::Read(gameFolder);
    if (config.resListKey.size() != 16)
        throw PackError(gameFolder + "/game.json: keys.resList must have 16 characters");
    if (config.depKey.size() != 16)
        throw PackError(gameFolder + "/game.json: keys.dep must have 16 characters");
    qv::Bytes scripts;
    if (!options.loose && options.scriptPacks)
        scripts = BuildScriptPack(gameFolder, config.resListKey);
    auto files = ReadFiles(gameFolder, config);
    AddNavMeshes(gameFolder, config, files);
    AddBundles(gameFolder, config, files);
    fs::remove_all(out + "/package");
    fs::remove_all(out + "/server");
    Output output(out, config, config.scramble && !options.loose);

    // Launch files first (the script pack), then after an empty line package 1.
    std::string list;
    if (!scripts.empty()) {
        const std::string md5 = qv::Md5Hex(scripts);
        const std::string md5Path = QVGame::ResListText::Md5Path("s0", md5, "0");
        list += ListLine("s0", md5, 0, scripts.size()) + "\n";
        output.Server(md5Path, scripts);
        // Where the list says it is, so that the installed launch files count as present; and
        // under its plain name, which the client falls back on when a list names a pack that is
        // nowhere (an update cut short).
        output.Package(md5Path, scripts);
        output.Package("S/s0", scripts);
    }
    list += "\n";
    for (auto& file : files) {
        if (options.loose) {
            output.Package(file.path, file.bytes);
            continue;
        }
        std::string md5Path = QVGame::ResListText::Md5Path(file.path, file.md5, "2");
        list += ListLine(file.path, file.md5, 2, file.bytes.size()) + "\n";
        output.Server(md5Path, file.bytes);
        if (!file.remote) output.Package(md5Path, file.bytes);
    }
    list += "\n";
    for (auto& language : config.languages) {
        for (const char* format : {"etc", "astc"}) {
            const std::string name =
                "ResList/" + qv::ToLowerAscii(language) + "_" + std::string(format);
            auto bytes = EncryptList(list, config.resListKey);
            output.Server(name, bytes);
            output.Package(name, bytes);
        }
    }
    const std::string version = config.version + "\n";
    output.Plain("BuildVersion", qv::Bytes(version.begin(), version.end()));
    // The client compares this with the build time it stored, and drops the downloaded launch
    // files of an older build.
    output.Plain("AssetOptimize/sssss",
                 qv::Bytes(config.buildTime.begin(), config.buildTime.end()));
    output.Finish("AssetOptimize/ttttt");
}

}  // namespace qvpack
