/*
 * Checks saved preferences, read-only resources and settings against real files in a temporary
 * folder. Each test builds devices from Options, which point at subfolders of that folder, and
 * uses Write and Read to prepare or inspect files directly. Persistence is tested by opening a
 * second device on the same folder. The failure cases expect defaults, empty results or false,
 * mostly together with a log entry.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/ResourceJson.h"
#include "engine/Resources.h"
#include "engine/Settings.h"

namespace {

namespace fs = std::filesystem;
using engine::Device;

// A fresh folder per test, removed afterwards.
class FilesTest : public testing::Test {
protected:
    FilesTest() {
        std::random_device rd;
        // Two random numbers in the name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("velmora-core-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
    }
    ~FilesTest() override {
        std::error_code ec;
        // The overload with an error code reports failure without a file system exception, which
        // must not leave a destructor.
        fs::remove_all(dir, ec);
    }
    engine::DeviceOptions Options() const {
        engine::DeviceOptions options;
        options.dataDir = dir / "data";
        options.assetsDir = dir / "assets";
        return options;
    }
    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((dir / relative).parent_path());
        // Binary mode keeps the bytes unchanged, which the byte counts and the comparisons of file
        // contents depend on.
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    std::string Read(const fs::path& relative) const {
        std::ifstream in(dir / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path PrefsFile() const { return dir / "data" / engine::Prefs::kFileName; }

    fs::path dir;
};

TEST_F(FilesTest, PrefsSavedOnOneDeviceAreReadByTheNextOnTheSameFolder) {
    {
        Device device(Options());
        auto& prefs = device.Prefs();
        prefs.SetInt("level", 4);
        prefs.SetFloat("volume", 0.3f);
        prefs.SetString("session_id", "abc-123");
        // The length is given because the middle byte is zero. The byte 0xff is not valid UTF-8
        // either, so this value cannot go into JSON text as it stands.
        prefs.SetString("raw", std::string("\xff\x00\x01", 3));
        // JSON has no number for infinity, so this checks that the file format can still carry it.
        prefs.SetFloat("far", std::numeric_limits<float>::infinity());
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    Device next(Options());
    auto& prefs = next.Prefs();
    EXPECT_EQ(prefs.GetInt("level"), 4);
    // Compared without tolerance: the float must survive the trip through text bit for bit.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.3f);
    EXPECT_EQ(prefs.GetString("session_id"), "abc-123");
    EXPECT_EQ(prefs.GetString("raw"), std::string("\xff\x00\x01", 3));
    EXPECT_EQ(prefs.GetFloat("far"), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST_F(FilesTest, PrefsGettersGiveDefaultsForMissingKeysAndOtherKinds) {
    Device device(Options());
    auto& prefs = device.Prefs();
    prefs.SetString("name", "x");
    EXPECT_EQ(prefs.GetInt("name"), 0);
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
    prefs.SetInt("name", 3);  // another kind replaces the value
    EXPECT_EQ(prefs.GetString("name"), "");
    EXPECT_EQ(prefs.GetInt("name"), 3);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
}

TEST_F(FilesTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    Device device(Options());
    device.Prefs().SetString("session_id", "old");
    ASSERT_TRUE(device.Prefs().Save());
    std::string before = Read("data/prefs.json");

    device.Prefs().SetString("session_id", "new");
    // Makes Save stop between writing the new content and renaming it over the old file, as a
    // crash at that point would.
    device.Prefs().SetInterruptBeforeRename(true);
    EXPECT_FALSE(device.Prefs().Save());
    EXPECT_EQ(Read("data/prefs.json"), before);

    Device reader(Options());
    EXPECT_EQ(reader.Prefs().GetString("session_id"), "old");
}

TEST_F(FilesTest, ThePrefsFileIsReadableByItsOwnerOnly) {
    // A leftover temporary file with wide permissions: if Save reused it with its mode, the
    // renamed prefs file would be open to all users.
    Write("data/prefs.json.tmp", "stale");
    fs::permissions(dir / "data/prefs.json.tmp", fs::perms::all);
    Device device(Options());
    device.Prefs().SetString("session_id", "secret");
    ASSERT_TRUE(device.Prefs().Save());
    // The word struct is needed, since a function of the same name hides the type.
    struct stat info {};
    ASSERT_EQ(::stat(PrefsFile().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, ACorruptPrefsFileIsLoggedKeptAsideAndTreatedAsEmpty) {
    // In turn: text cut off in the middle, a root that is not an object, a format number that is
    // not accepted, and a section of the wrong type.
    for (const char* corrupt :
         {"{\"format\": 1, \"ints\": {\"a\": ", "[1, 2]", "{\"format\": 9}", "{\"format\": 1, \"ints\": []}"}) {
        SCOPED_TRACE(corrupt);
        // Removes the copy kept by the previous round, so the check below reads the one made in
        // this round.
        fs::remove(dir / "data/prefs.json.corrupt");
        Write("data/prefs.json", corrupt);
        Device device(Options());
        EXPECT_FALSE(device.Prefs().HasKey("a"));
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "unreadable"));
        EXPECT_EQ(Read("data/prefs.json.corrupt"), corrupt);
    }
}

TEST_F(FilesTest, APrefsEntryOfTheWrongTypeIsSkippedAndTheRestKept) {
    // The value of big does not fit in 32 bits, and huge is the largest unsigned 64-bit number,
    // which a signed 64-bit read could turn into -1.
    Write("data/prefs.json",
          R"({"format": 1, "ints": {"ok": 2, "big": 99999999999, "huge": 18446744073709551615, "text": "x"}})");
    Device device(Options());
    EXPECT_EQ(device.Prefs().GetInt("ok"), 2);
    EXPECT_FALSE(device.Prefs().HasKey("big"));
    EXPECT_FALSE(device.Prefs().HasKey("huge"));
    EXPECT_FALSE(device.Prefs().HasKey("text"));
}

TEST_F(FilesTest, QuitSavesThePrefs) {
    {
        Device device(Options());
        device.Prefs().SetInt("remember_me", 1);
        // There is no call to Save here; the value reaches the next device through Quit.
        device.Quit();
    }
    Device next(Options());
    EXPECT_EQ(next.Prefs().GetInt("remember_me"), 1);
}

TEST_F(FilesTest, ResourcesLoadByPathWithoutExtension) {
    Write("assets/PlopwoodLevels/4.json", R"({"rows": 9})");
    Write("assets/Tables/points.xml", "<points><p v=\"10\"/></points>");
    Write("assets/Notes/readme.txt", "hello");
    // The length of 5 keeps the final zero byte, where a plain C string would end after four.
    Write("assets/Flags/se.png", std::string("\x89PNG\0", 5));
    Device device(Options());
    auto& resources = device.Resources();

    auto level = engine::LoadJson(resources, "PlopwoodLevels/4");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["rows"], 9);
    auto xml = resources.LoadXml("Tables/points");
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->child("points").child("p").attribute("v").as_int(), 10);
    EXPECT_EQ(resources.LoadText("Notes/readme"), "hello");
    // The full name with its extension finds the same file as the short one.
    EXPECT_EQ(resources.LoadText("Notes/readme.txt"), "hello");
    auto png = resources.LoadBytes("Flags/se");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), 5u);
    EXPECT_FALSE(resources.LoadText("Flags/se")) << "an image is no text resource";
}

TEST_F(FilesTest, MissingBrokenOrEscapingResourcesAreEmptyResults) {
    Write("assets/Bad/level.json", "{not json");
    // This file lies directly above the assets folder, so the climbing path below names something
    // that exists; an empty result there means the path was refused and not merely missing.
    Write("secret.txt", "outside");
    Device device(Options());
    auto& resources = device.Resources();
    EXPECT_FALSE(resources.LoadText("Nope/missing"));
    EXPECT_FALSE(engine::LoadJson(resources, "Bad/level"));
    EXPECT_FALSE(resources.LoadXml("Bad/level"));
    for (const char* path : {"../secret", "../secret.txt", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resources.LoadBytes(path));
    }
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "not valid JSON"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Resource path refused"));
}

TEST_F(FilesTest, SettingsComeFromTheFileWithTypedGettersAndDottedPaths) {
    // Holds a nested object and also a key that contains a dot itself; the same dotted lookup
    // finds both.
    Write("settings.json", R"({"server": {"host": "127.0.0.1", "port": 5002, "tls": true},
                                "probe.url": "http://127.0.0.1:1/", "ratio": 0.5})");
    auto options = Options();
    // The device loads this file while it is being constructed, so the getters work without a call
    // to LoadFile.
    options.settingsFile = dir / "settings.json";
    Device device(std::move(options));
    const auto& settings = device.Settings();
    EXPECT_EQ(settings.GetString("server.host"), "127.0.0.1");
    EXPECT_EQ(settings.GetInt("server.port"), 5002);
    EXPECT_TRUE(settings.GetBool("server.tls"));
    EXPECT_EQ(settings.GetString("probe.url"), "http://127.0.0.1:1/");
    EXPECT_EQ(settings.GetDouble("ratio"), 0.5);
    EXPECT_EQ(settings.GetInt("server.host", -1), -1) << "wrong type gives the default";
    EXPECT_EQ(settings.GetString("server.missing", "none"), "none");
}

TEST_F(FilesTest, SetValuesAreReadBackByTheirTypedGetters) {
    Device device(Options());
    engine::Settings& settings = device.Settings();
    // A dotted path creates the objects on the way, and the value keeps its type: "5008" stays a
    // text.
    settings.Set("ports.money", "5008");
    settings.Set("limits.count", 7);
    settings.Set("limits.ratio", 0.25);
    settings.Set("limits.on", true);
    EXPECT_EQ(settings.GetString("ports.money"), "5008");
    EXPECT_EQ(settings.GetInt("limits.count"), 7);
    EXPECT_EQ(settings.GetDouble("limits.ratio"), 0.25);
    EXPECT_TRUE(settings.GetBool("limits.on"));
    // A text is not a bool, whatever it says.
    settings.Set("flag", "true");
    EXPECT_FALSE(settings.GetBool("flag"));
    // A path through a value makes that value an object.
    settings.Set("ports.money.tls", false);
    // The earlier text "5008" has been replaced by an object, so the string getter falls back to
    // its default.
    EXPECT_EQ(settings.GetString("ports.money", "none"), "none");
    EXPECT_TRUE(settings.Has("ports.money.tls"));
}

TEST_F(FilesTest, AnUnreadableSettingsFileIsLoggedAndGivesNoSettings) {
    // This is valid JSON, but its root is an array, so it cannot hold named settings and loading
    // returns false as it does for an absent file.
    Write("settings.json", "[1]");
    Device device(Options());
    EXPECT_FALSE(device.Settings().LoadFile(dir / "settings.json"));
    EXPECT_FALSE(device.Settings().LoadFile(dir / "absent.json"));
    EXPECT_FALSE(device.Settings().Has("anything"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "absent.json cannot be read"));
}

}  // namespace
