/*
 * Checks two things a user object keeps: the avatar made from the picture in its record, and the
 * session id, which it reads from storage when built and then holds while the stored one changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "client/core/User.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/image/Texture.h"
#include "support/TempFolder.h"

namespace {

TEST(User, TheAvatarIsTheWholePictureOfTheRecord) {
    engine::Device device;
    engine::Device::Scope scope(device);
    engine::Texture picture(3, 2, {10, 20, 30, 255});
    struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes;
        bool avatar;
    };
    const std::vector<Case> cases = {
        {"a picture", picture.EncodeToPNG(), true},
        {"no picture", std::nullopt, false},
        {"an empty picture", std::vector<std::uint8_t>{}, false},
    };
    // One user serves the rows in order. The picture comes first, so the rows after it also show
    // that an old avatar is dropped.
    User user(device.Prefs());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData data;
        data.Id = "U-1";
        data.Picture = c.bytes;
        user.SetUserData(data);
        EXPECT_EQ(user.GetUserID(), "U-1");
        ASSERT_EQ(static_cast<bool>(user.GetAvatar()), c.avatar);
        if (!c.avatar) continue;
        const engine::Sprite& avatar = *user.GetAvatar();
        EXPECT_EQ(avatar.GetTexture()->Width(), 3);
        EXPECT_EQ(avatar.GetTexture()->Height(), 2);
        EXPECT_EQ(avatar.Rect(), (engine::SpriteRect{0, 0, 3, 2}));
        // The far corner of the 3 by 2 picture; 20 is the green value it was filled with.
        EXPECT_EQ(avatar.GetTexture()->GetPixel(2, 1).g, 20);
    }
}

TEST(User, TheIdReadAtLaunchStaysWhileTheStoredOneChanges) {
    support::TempFolder folder;
    engine::Device device({.dataDir = folder.Path()});
    device.Prefs().SetString("session_id", "AT-LAUNCH");
    User user(device.Prefs());

    user.SetSessionID("NEWER");
    EXPECT_EQ(user.GetSessionId(), "AT-LAUNCH");
    {
        // Opened while the first device still lives, so the new id must already be in the folder.
        engine::Device next({.dataDir = folder.Path()});
        EXPECT_EQ(User(next.Prefs()).GetSessionId(), "NEWER");
    }
    user.ClearSessionId();
    EXPECT_EQ(user.GetSessionId(), "AT-LAUNCH");
    engine::Device next({.dataDir = folder.Path()});
    EXPECT_EQ(User(next.Prefs()).GetSessionId(), "");
}

}  // namespace
