// The rifle start scene's start point and the match scene's platform manager, without the
// platform: unplayable records go back to the menu, a close always asks for the menu.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/InitGameRequest.h"
#include "client/hosting/UserSession.h"
#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/RavenshotGameSceneManager.h"
#include "client/ravenshot/match/SoundButton.h"
#include "client/ravenshot/match/SplashScene.h"
#include "client/ravenshot/match/StartRavenshotSceneManager.h"
#include "client/ui/framework/ErrorMessage.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/image/Sprite.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/web/DeviceWebClient.h"
#include "support/PlatformStub.h"
#include "engine/ui/Text.h"

namespace {

class StartGlueTest : public rifle_test::RifleDevice {
protected:
    // Builds a match against the computer with two sessions. The instructions go in unchecked, so
    // a test can pass lists that are too short or name an unknown level.
    std::shared_ptr<InitGameRequest> Record(std::vector<std::int32_t> instructions) {
        auto record = std::make_shared<InitGameRequest>();
        record->VsComp = true;
        record->GameInstructions = std::move(instructions);
        for (int i = 0; i < 2; ++i) {
            auto session = std::make_shared<UserSession>();
            session->PlayerName = i == 0 ? "Ana" : "Guest";
            // Only the second session is the current user, which tells a search by this flag from
            // simply taking the first session.
            session->CurrentUser = i == 1;
            session->Index = i;
            record->UsersSessions.push_back(session);
        }
        return record;
    }
};

TEST_F(StartGlueTest, RecordsThatCannotStartAMatchGoBackToTheMenu) {
    // The levels have to be loaded before the cases run, or level 1 would be as unknown as 999.
    ASSERT_TRUE(LevelManager::Of(device).LoadFrom(device.Resources()));
    struct Case {
        std::vector<std::int32_t> instructions;
        bool playable;
    };
    // A playable record needs three instructions, and the second has to be a known level ID. An
    // empty list, a list of two and level 999 each break one of these rules.
    const Case cases[] = {{{}, false}, {{101, 1}, false}, {{101, 999, 0}, false}, {{101, 1, 0}, true}};
    for (const Case& c : cases) {
        const auto record = Record(c.instructions);
        // CheckRecord returns the reason a record is refused, so an empty text means it can be
        // played.
        EXPECT_EQ(SplashScene::CheckRecord(record.get()).empty(), c.playable) << c.instructions.size();
    }
    EXPECT_FALSE(SplashScene::CheckRecord(nullptr).empty());

    // The platform's message box, as its first scene makes it.
    engine::GameObject* boxObject = device.CreateObject("ErrorMessage");
    ErrorMessage* box = nullptr;
    {
        // Both texts are wired inside the batch. Once its scope has closed the box has hidden
        // itself, which the assertion after it needs, as the later checks look for the box to
        // appear.
        engine::Device::AwakeBatch batch(device);
        box = &boxObject->AddComponent<ErrorMessage>();
        box->Title = &device.CreateObject("Title", boxObject)->AddComponent<engine::ui::Text>();
        box->Message = &device.CreateObject("Message", boxObject)->AddComponent<engine::ui::Text>();
    }
    ASSERT_FALSE(boxObject->ActiveSelf());

    engine::GameObject* root = device.CreateObject("StartRavenshot");
    auto& start = root->AddComponent<SplashScene>();
    auto& manager = root->AddComponent<StartRavenshotSceneManager>();
    // Init works through this start point, so it is set before the call.
    manager.RavenshotStartPoint = &start;
    int menu = 0;
    // Requests for other scenes are not counted. The subscription is held in a local so that it
    // lasts for the whole test.
    auto hook = manager.SceneChangeRequest.Add([&](SceneManager&, SceneType scene) {
        if (scene == SceneType::Menu) ++menu;
    });
    // Without the platform's record, and then with an unknown level.
    manager.Init();
    EXPECT_EQ(menu, 1);
    EXPECT_TRUE(boxObject->ActiveSelf());
    // Hidden again by hand, so that finding it active below proves the second refusal opened it.
    boxObject->SetActive(false);
    start.StartGame(Record({101, 999, 0}));
    EXPECT_EQ(menu, 2);
    EXPECT_FALSE(start.StatusText().empty());
    // The player reads why, in the box, on the way back to the menu.
    EXPECT_TRUE(boxObject->ActiveSelf());
    EXPECT_EQ(box->Title->GetText(), SplashScene::UnplayableTitle);
    // The box and the start scene's status line carry the same text, so the reason is worded in
    // one place.
    EXPECT_EQ(box->Message->GetText(), start.StatusText());
}

TEST_F(StartGlueTest, TheLocalPlayerComesFromTheRecord) {
    engine::GameObject* root = device.CreateObject("StartRavenshot");
    auto& start = root->AddComponent<SplashScene>();
    const auto record = Record({101, 1, 640});
    // InitPlayer picks the session marked as current, hence the name Guest, and takes the
    // experience from the third instruction, 640.
    start.InitPlayer(*record);
    ASSERT_NE(DataHolder::Player(), nullptr);
    EXPECT_EQ(DataHolder::Player()->Name, "Guest");
    EXPECT_EQ(DataHolder::Player()->Experience, 640);
    // The first session is not the current user.
    EXPECT_EQ(DataHolder::Player()->ID, 0);
}

TEST_F(StartGlueTest, TheFirstStartMakesTheSoundPlayerAndASoundWithoutAClipIsQuiet) {
    device.Scenes().Register("splash", [](engine::Device&) {});
    device.Scenes().LoadScene("splash");
    // The frame runs before the start object is created, so a load that waits for the next frame
    // cannot take that object away.
    device.Step(0);
    engine::GameObject* root = device.CreateObject("StartRavenshot");
    auto& start = root->AddComponent<SplashScene>();
    start.StartGame(Record({101, 1, 0}));
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->Source, nullptr);
    // The sound player has to outlive the change from the start scene to the match scene.
    EXPECT_TRUE(sound->GetGameObject().KeptAcrossLoads());
    SoundManager::PlaySound(SoundManager::Sounds::GameWon);
    SoundManager::PlaySound(SoundManager::Sounds::Woosh);
    // AudioClips is indexed by the value of the enum. With its entry emptied, Click must add
    // nothing to the played list, which therefore ends at Woosh.
    sound->AudioClips[static_cast<std::size_t>(SoundManager::Sounds::Click)] = nullptr;
    SoundManager::PlaySound(SoundManager::Sounds::Click);
    EXPECT_EQ(sound->Source->PlayedClips(), (std::vector<std::string>{"GameWon", "Woosh"}));
    // A second start while the application manager is still there makes no second sound player.
    start.StartGame(Record({101, 1, 0}));
    // Counting the components finds a spare copy that a look at Instance() alone would not show.
    EXPECT_EQ(device.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(StartGlueTest, CloseEndsInTheMenuAndClearsTheMatch) {
    Observer::CreateInstance(nullptr);
    MatchInformation::Create();
    // Both flags start as true, and the observer and match exist, so each check after the end
    // proves that closing reset them.
    MainSceneManager::SetOnline(true);
    MainSceneManager::SetPlaying(true);
    engine::GameObject* root = device.CreateObject("RavenshotGameSceneManager");
    auto& manager = root->AddComponent<RavenshotGameSceneManager>();
    int menu = 0;
    auto hook = manager.SceneChangeRequest.Add([&](SceneManager&, SceneType scene) {
        if (scene == SceneType::Menu) ++menu;
    });
    // Against the computer (or with no platform session) an end closes at once, without a call.
    manager.OnGameEnd(false);
    // No frame is stepped between the end and this check, so the menu request has to come from
    // within OnGameEnd itself.
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(manager.AbandonRequests(), 0);
    EXPECT_EQ(MatchInformation::Instance(), nullptr);
    EXPECT_FALSE(MainSceneManager::Online());
    EXPECT_FALSE(MainSceneManager::Playing());
    // This test created the observer and the match itself and has no TearDown for them; closing is
    // what disposes of both.
    EXPECT_FALSE(Observer::CheckInit());
}

TEST_F(StartGlueTest, TheSoundButtonMutesAndUnmutesEverySourceWithItsIcon) {
    // The sprites need no texture, since the test only compares which of the two the icon holds.
    auto on = std::make_shared<engine::Sprite>(nullptr, engine::SpriteRect{}, engine::Vec2{0.5f, 0.5f}, "sound on");
    auto off = std::make_shared<engine::Sprite>(nullptr, engine::SpriteRect{}, engine::Vec2{0.5f, 0.5f}, "sound off");
    engine::GameObject* button = device.CreateObject("SoundButton");
    auto& sound = button->AddComponent<SoundButton>();
    auto& icon = device.CreateObject("Icon", button)->AddComponent<engine::ui::Image>();
    icon.SetSprite(on);
    sound.Icon = &icon;
    sound.IconSoundOn = on;
    sound.IconSoundOff = off;
    auto& music = device.CreateObject("Music")->AddComponent<engine::AudioSource>();
    auto& shots = device.CreateObject("Shots")->AddComponent<engine::AudioSource>();
    sound.AudioSources = {&music, &shots};
    // The button starts with sound on, so the first click mutes: it sets the volume of each listed
    // source to 0 and swaps the icon.
    sound.OnClick();
    EXPECT_FALSE(sound.SoundOn());
    EXPECT_EQ(icon.GetSprite(), off);
    EXPECT_EQ(music.Volume(), 0.0f);
    EXPECT_EQ(shots.Volume(), 0.0f);
    // A source gone from the scene is passed over.
    device.DestroyImmediate(&shots.GetGameObject());
    sound.OnClick();
    EXPECT_TRUE(sound.SoundOn());
    EXPECT_EQ(icon.GetSprite(), on);
    EXPECT_EQ(music.Volume(), 1.0f);
}

// The match screen's abandon control against the platform: one request however often it is
// confirmed, the busy line until the platform answers, then the close into the menu.
class RifleAbandonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* boot = device.CreateObject("Boot");
        auto& network = boot->AddComponent<NetworkManager>();
        network.SetEnabled(false);  // no probe: the abandon only needs it to run its request
        session = std::make_shared<SessionData>(network, CountryDB::Load(device.Resources()));
        // The group ID stands for a running platform game. With it an abandon has something to ask
        // the platform about, and the close has to clear it.
        session->GroupGameID = "group";
        GlobalUIManager::SetSessionData(session);
        engine::GameObject* root = device.CreateObject("RavenshotGameSceneManager");
        manager = &root->AddComponent<RavenshotGameSceneManager>();
        const auto button = [&](const char* name) {
            return &device.CreateObject(name, root)->AddComponent<engine::ui::Button>();
        };
        manager->AbandonButton = button("AbandonButton");
        manager->AbandonMessage = device.CreateObject("AbandonMessage", root);
        manager->AbandonYesButton = button("YesButton");
        manager->AbandonNoButton = button("NoButton");
        manager->LoadingBar = device.CreateObject("LoadingBar", root);
        manager->BlackScreen = device.CreateObject("BlackScreen", root);
        // Hidden here so that seeing it active at the end is the manager's doing. The message and
        // the loading bar stay as created, because the manager has to hide those two itself.
        manager->BlackScreen->SetActive(false);
        hook = manager->SceneChangeRequest.Add([this](SceneManager&, SceneType scene) {
            if (scene == SceneType::Menu) ++menu;
        });
        // The first frame lets the manager start up. The test's opening checks, that the message
        // and the bar are hidden, rely on it.
        device.Step(0);
    }
    void TearDown() override { GlobalUIManager::SetSessionData(nullptr); }
    // Runs the device until the wanted number of abandon requests has reached the stub, or for 300
    // rounds, and returns the number seen. Asking for one more than expected uses up all the
    // rounds, so a late extra request is still caught: Requests(2) must return 1.
    int Requests(int wanted) {
        const auto count = [&] {
            int n = 0;
            // Only the end of the path is compared, because the service's name stands in front of
            // it.
            for (const std::string& path : stub.SeenPaths()) n += path.ends_with("/AbandonGame") ? 1 : 0;
            return n;
        };
        for (int i = 0; i < 300 && count() < wanted; ++i) {
            device.Step(0.0);
            engine::web::DeviceWebClient::Of(device).Poll(5);
        }
        return count();
    }

    // The order of these members matters. The device is built from the stub's options, so the stub
    // comes first, and as members are destroyed in reverse, the subscription and the session go
    // before the device, and the device before the stub.
    support::PlatformStub stub;
    engine::Device device{stub.DeviceOptions()};
    engine::Device::Scope scope{device};
    std::shared_ptr<SessionData> session;
    RavenshotGameSceneManager* manager = nullptr;
    engine::Subscription hook;
    int menu = 0;
};

TEST_F(RifleAbandonTest, AbandonPressedTwiceAsksThePlatformOnceAndClosesAfterItsAnswer) {
    EXPECT_FALSE(manager->AbandonMessage->ActiveSelf());
    EXPECT_FALSE(manager->LoadingBar->ActiveSelf());
    // No leaves the match as it was.
    manager->AbandonButton->onClick.Invoke();
    EXPECT_TRUE(manager->AbandonMessage->ActiveSelf());
    manager->AbandonNoButton->onClick.Invoke();
    EXPECT_FALSE(manager->AbandonMessage->ActiveSelf());
    // All 300 rounds pass here without a request, so No sends nothing, not even late.
    EXPECT_EQ(Requests(1), 0);

    stub.ReplyFor("/" + std::string(sandbox::kGamesMetadataService) + "/AbandonGame",
                  R"({"Done":true,"ServerCode":1})");
    // The answer is prepared and then held back before anything is pressed, so the state while
    // waiting can be looked at for as long as the checks need.
    stub.Stall(true);
    // Both rounds go through the whole control, Abandon and then Yes, with no frame between them.
    // The second confirmation arrives while the first request is still open.
    for (int i = 0; i < 2; ++i) {
        manager->AbandonButton->onClick.Invoke();
        manager->AbandonYesButton->onClick.Invoke();
    }
    EXPECT_EQ(Requests(2), 1);
    EXPECT_TRUE(manager->Closing());
    EXPECT_TRUE(manager->LoadingBar->ActiveSelf());
    EXPECT_FALSE(manager->AbandonMessage->ActiveSelf());
    // The menu must not be asked for before the platform has answered.
    EXPECT_EQ(menu, 0);
    stub.Stall(false);
    stub.stall.Open();
    // The limit is in real time, because the steps of 0.0 do not move the game's clock. If no
    // answer comes, the loop ends after 20 seconds and the menu check fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (menu == 0 && std::chrono::steady_clock::now() < deadline) {
        device.Step(0.0);
        engine::web::DeviceWebClient::Of(device).Poll(5);
    }
    EXPECT_EQ(menu, 1);
    // Checked again after the answer, so a second request sent during the close would show as
    // well.
    EXPECT_EQ(manager->AbandonRequests(), 1);
    EXPECT_FALSE(manager->LoadingBar->ActiveSelf());
    EXPECT_TRUE(manager->BlackScreen->ActiveSelf());
    EXPECT_FALSE(session->GroupGameID);
}

}  // namespace
