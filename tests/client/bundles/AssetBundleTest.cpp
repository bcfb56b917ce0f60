#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bundles/AssetBundle.h"
#include "client/bundles/AssetBundleManifest.h"
#include "sandbox/wire/BundleWriter.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file in the container's layout with this header text and these bytes after it.
std::string Container(const std::string& header, const std::string& tail = "") {
    std::string file(AssetBundle::Magic);
    const auto size = static_cast<std::uint32_t>(header.size());
    for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>((size >> shift) & 0xFF);
    return file + header + tail;
}

TEST(AssetBundle, ReadsWhatThePeerWrites) {
    const std::string file = sandbox::wire::WriteBundle({"brixelscene",
                                                         {{"Assets/Scenes/Arcade.scene", "BundleArcade"}},
                                                         {{"a/one.txt", "first"}, {"b/two.bytes", ""}}});
    std::string error;
    const auto bundle = AssetBundle::Decode(Bytes(file), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->Name(), "brixelscene");
    ASSERT_EQ(bundle->Scenes().size(), 1u);
    EXPECT_EQ(bundle->Scenes()[0].path, "Assets/Scenes/Arcade.scene");
    EXPECT_EQ(bundle->Scenes()[0].builder, "BundleArcade");
    ASSERT_NE(bundle->Asset("a/one.txt"), nullptr);
    EXPECT_EQ(*bundle->Asset("a/one.txt"), "first");
    ASSERT_NE(bundle->Asset("b/two.bytes"), nullptr);
    EXPECT_EQ(*bundle->Asset("b/two.bytes"), "");
    EXPECT_EQ(AssetBundle::Hash(Bytes(file)), sandbox::wire::BundleHash(file));
}

TEST(AssetBundle, RefusesWhatIsNoBundleOrWouldLeaveItsFolder) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", "VELMORA-BUNDLE\x02\n" + std::string(4, '\0')},
        {"header longer than the file", Container("{}").substr(0, AssetBundle::Magic.size() + 4) + std::string(3, 'x')},
        {"header not JSON", Container("{name")},
        {"no name", Container(R"({"assets":[]})")},
        {"name with a slash", Container(R"({"name":"../brixel"})")},
        {"absolute scene path", Container(R"({"name":"b","scenes":[{"path":"/etc/Arcade.scene","builder":"X"}]})")},
        {"scene path with ..", Container(R"({"name":"b","scenes":[{"path":"a/../../Arcade.scene","builder":"X"}]})")},
        {"asset path with ..", Container(R"({"name":"b","assets":[{"path":"../secret.txt","size":1}]})", "x")},
        {"absolute asset path", Container(R"({"name":"b","assets":[{"path":"/tmp/x","size":1}]})", "x")},
        {"asset beyond the end", Container(R"({"name":"b","assets":[{"path":"a.txt","size":5}]})", "abc")},
        {"negative size", Container(R"({"name":"b","assets":[{"path":"a.txt","size":-1}]})", "abc")},
        {"bytes after the assets", Container(R"({"name":"b","assets":[{"path":"a.txt","size":1}]})", "ab")},
        {"an asset twice", Container(R"({"name":"b","assets":[{"path":"a","size":1},{"path":"a","size":1}]})", "ab")},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Decode(Bytes(c.file), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AssetBundleManifest, GivesEachBundlesHashAndRefusesNamesThatAreNoFileNames) {
    const std::string hash(64, 'a');
    const auto manifest =
        AssetBundleManifest::FromBundle(*AssetBundle::Decode(Bytes(sandbox::wire::WriteManifest({{"brixel", hash}}))));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAssetBundleHash("brixel").value_or(""), hash);
    EXPECT_FALSE(manifest->GetAssetBundleHash("brixelscene"));

    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"../brixel", hash}, {"/brixel", hash}, {"brixel", "not-a-hash"}, {"brixel", std::string(64, 'G')}}) {
        const auto bundle = AssetBundle::Decode(Bytes(sandbox::wire::WriteManifest({{name, value}})));
        ASSERT_TRUE(bundle);
        EXPECT_FALSE(AssetBundleManifest::FromBundle(*bundle)) << name << " " << value;
    }
}

}  // namespace
