// The play window under SDL's offscreen driver: SDL events in, the engine's input out, and the
// client's sign-up driven through the window alone.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/velmora/PlayCommand.h"
#include "apps/velmora/Snapshots.h"
#include "client/core/GlobalUIManager.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "engine/image/Texture.h"
#include "engine/render/ScreenWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/web/DeviceWebClient.h"
#include "engine/web/WebClient.h"
#include "scenes/SceneRegistry.h"
#include "support/LocalPeer.h"
#include "support/TempFolder.h"

namespace {

using engine::Vec2;
using engine::ui::KeyCode;

// No display in CI: every window of this program is an offscreen one, drawn in memory by SDL's
// software renderer (the GL one loads and unloads system libraries the leak checker then blames).
class OffscreenEnvironment : public testing::Environment {
public:
    // SDL reads these when it starts its video side, so they must be set before any test opens a
    // window. The last argument, 1, replaces a value already set in the shell.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
};
// Runs while globals are initialised, before the tests start; the variable exists to make the call
// happen. The test framework takes ownership of the environment and deletes it.
const auto* const kOffscreen = testing::AddGlobalTestEnvironment(new OffscreenEnvironment);

// Queues a left button event at a point in window pixels, y running down. SDL copies the event,
// and nothing reacts until the window next pumps its events. Fractions of a pixel are cut off.
void PushButton(std::uint32_t window, Vec2 at, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
}

void PushMotion(std::uint32_t window, Vec2 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
}

// Names no window and fills in just the key code, not the scancode, so the key must be recognised
// by its code alone.
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the event's buffer holds, so a longer text is cut; the
    // texts typed here are short enough to fit.
    std::strncpy(event.text.text, text.c_str(), sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

// A bare device with a 400 x 300 screen in a window at half size.
class ScreenWindowTest : public testing::Test {
protected:
    // The screen gets its size before the window is made for it: at scale 0.5, 400 x 300 becomes a
    // window of 200 x 150.
    ScreenWindowTest() {
        engine::Screen::Of(device).SetSize(400, 300);
        canvas = &engine::RectTransform::Create(device, "Canvas");
        engine::render::WindowOptions options;
        options.scale = 0.5;
        window = std::make_unique<engine::render::ScreenWindow>(device, options);
    }
    // Destroys the objects while the window, the scope and the device still exist; the members go
    // only after this has run.
    void TearDown() override {
        for (engine::GameObject* root : device.RootObjects()) device.DestroyImmediate(root);
    }
    // Events are pumped before the step, so input pushed by a test is seen in the same frame.
    void Frame() {
        window->PumpEvents();
        device.Step();
    }
    engine::ui::EventSystem& Input() { return engine::ui::EventSystem::Of(device); }

    // The order matters: the scope and the window are built on the device, and members are
    // destroyed in reverse, so the window goes first and the device last.
    engine::Device device;
    engine::Device::Scope scope{device};
    engine::RectTransform* canvas = nullptr;
    std::unique_ptr<engine::render::ScreenWindow> window;
};

TEST_F(ScreenWindowTest, WindowPixelsMapOntoTheScreenWithItsOriginAtTheBottom) {
    // Half size: the window is 200 x 150; its top-left corner is the screen's upper-left.
    EXPECT_EQ(window->ToScreen(0, 0), (Vec2{0, 300}));
    // x is divided by the scale and y is also flipped: window (50, 30) gives x 50 / 0.5 = 100 and
    // y 300 - 30 / 0.5 = 240.
    EXPECT_EQ(window->ToScreen(200, 150), (Vec2{400, 0}));
    EXPECT_EQ(window->ToScreen(50, 30), (Vec2{100, 240}));
    EXPECT_EQ(window->ToWindow({100, 240}), (Vec2{50, 30}));
}

TEST_F(ScreenWindowTest, MousePressesAndReleasesClickTheWidgetUnderThem) {
    // A button in the screen's upper-left quarter: x 50..150, y 175..275.
    auto& rect = engine::RectTransform::Create(device, "Button", &canvas->GetGameObject());
    rect.SetSizeDelta({100, 100});
    // The offset is from the screen's centre: (200 - 100, 150 + 75) puts the button's centre at
    // (100, 225).
    rect.SetAnchoredPosition({-100, 75});
    rect.GetGameObject().AddComponent<engine::ui::Image>();
    int clicks = 0;
    rect.GetGameObject().AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
    const std::uint32_t id = window->WindowId();
    struct Case {
        const char* what;
        Vec2 windowPoint;
        int clicks;
    };
    // Window (50, 37) is screen (100, 226), on the button. Window (50, 113) is screen (100, 74),
    // below it, but would land at y 226 and click if y were not flipped. Window (120, 37) is x
    // 240, past the right edge at 150.
    const std::vector<Case> cases{
        {"on the button", {50, 37}, 1},
        {"below it (the window's y runs down)", {50, 113}, 0},
        {"right of it", {120, 37}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // Press and release go into separate frames, as a real click would, so the button sees
        // each of them in a step of its own.
        PushMotion(id, c.windowPoint);
        PushButton(id, c.windowPoint, true);
        Frame();
        PushButton(id, c.windowPoint, false);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    // A press dragged off the button and released there is no click.
    clicks = 0;
    // No motion comes first: the pointer was last at (120, 37), so the press must count at the
    // position it carries itself.
    PushButton(id, {50, 37}, true);
    Frame();
    PushMotion(id, {150, 120});
    Frame();
    PushButton(id, {150, 120}, false);
    Frame();
    EXPECT_EQ(clicks, 0);
    // Window (150, 120) is screen (300, 300 - 240).
    EXPECT_EQ(Input().MousePosition(), (Vec2{300, 60}));
}

TEST_F(ScreenWindowTest, KeysBecomeTheEnginesKeysAndEscapeIsBack) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Several SDL keys may share one engine key: the back key acts as Escape and the keypad's
    // Enter as Return.
    const std::vector<Case> cases{
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_LSHIFT, KeyCode::LeftShift},
    };
    for (const Case& c : cases) {
        // Down and up are each read right after the frame that took the event in, as they report a
        // change and not a held key.
        PushKey(c.sdl, true);
        Frame();
        EXPECT_TRUE(Input().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        PushKey(c.sdl, false);
        Frame();
        EXPECT_TRUE(Input().GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    }
    // A key the engine does not know changes nothing.
    PushKey(SDLK_F5, true);
    Frame();
    // The loop starts at 1, so the key code with value 0 is not asked about.
    for (int k = 1; k < engine::ui::kKeyCodeCount; ++k) EXPECT_FALSE(Input().GetKeyDown(static_cast<KeyCode>(k)));
}

TEST_F(ScreenWindowTest, TypedTextArrivesAsTextAndClosingIsReported) {
    // The two escaped bytes are one accented letter in UTF-8, so text handled byte by byte would
    // show up here. The escape ends by itself, as l is not a hex digit.
    PushText("h\xC3\xA9llo");
    Frame();
    EXPECT_EQ(Input().InputString(), "h\xC3\xA9llo");
    // Pumping returns true as long as the window is open; after a quit event it returns false, and
    // Closed() goes on saying so.
    EXPECT_TRUE(window->PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->Closed());
}

TEST_F(ScreenWindowTest, TheWindowShowsTheScreen) {
    auto& rect = engine::RectTransform::Create(device, "Red", &canvas->GetGameObject());
    rect.SetSizeDelta({100, 100});
    rect.GetGameObject().AddComponent<engine::ui::Image>().SetColor(engine::Color::Red());
    window->Present();
    // The pixel is given in screen units: the square covers x 150 to 250 and y 100 to 200. Nothing
    // is stepped first, so Present alone must draw it.
    EXPECT_EQ(window->Renderer().PixelAt(200, 150), (engine::Color32{255, 0, 0, 255}));
}

// The client against the local peer in a play window, on the manual clock.
class PlayTest : public testing::Test {
protected:
    // Called while the device member is being initialised, so it may use the peer, which is
    // declared earlier, but nothing declared after the device.
    engine::DeviceOptions Options() {
        engine::DeviceOptions options;
        options.name = "phone";
        options.dataDir = peer.DeviceFolder("phone");
        options.settingsFile = peer.SettingsFile();
        return options;
    }

    // True once the window is the current item, active, and done animating, so that its widgets
    // are where a click will be aimed. Before the client has a UI manager the answer is false, not
    // a crash. Being static, it can be passed as a condition as it stands.
    template <class T>
    static bool Showing() {
        UiManager* manager = GlobalUIManager::GetUiManager();
        T* window = manager ? manager->FindWindow<T>() : nullptr;
        return window && manager->CurrentItem() == window && !window->Animating() &&
               window->GetGameObject().ActiveInHierarchy();
    }

    // One frame: through the play window when there is one.
    bool Step() {
        // False means the play window has closed; without a session there is no window to close,
        // so the answer is true.
        if (session) return session->Frame();
        device.Step();
        return true;
    }
    // Frames until the condition holds. While a request is in flight a frame waits on the network
    // first (never sleeping), so game time does not run out before a reply can arrive.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        engine::web::WebClient& web = engine::web::DeviceWebClient::Of(device);
        for (int i = 0; i < maxFrames; ++i) {
            // Checked before the frame, so a condition that already holds costs no game time.
            if (condition()) return true;
            // The limit of 500 polls keeps a request that never finishes from holding up a frame
            // for ever.
            for (int wait = 0; wait < 500 && web.InFlight() > 0; ++wait) web.Poll(10);
            if (!Step()) return false;
        }
        // The last frame may have made the condition true, and the loop has not looked since.
        return condition();
    }
    void Frames(int n) {
        // A condition that never holds makes each call run one frame, with the same wait for the
        // network as above.
        for (int i = 0; i < n; ++i) FramesUntil([] { return false; }, 1);
    }
    bool CanUse(const std::string& path) { return driver.Get<engine::ui::Selectable>(path).IsInteractable(); }

    // A press and a release at the widget's centre, through the window.
    void ClickThroughWindow(const std::string& path) {
        // The driver gives the centre in screen units, while SDL events need window pixels. The
        // point is worked out once, so the widget must stay put until the release.
        const Vec2 at = session->Window().ToWindow(driver.CenterOf(driver.Get(path)));
        const std::uint32_t id = session->Window().WindowId();
        PushMotion(id, at);
        PushButton(id, at, true);
        Frames(2);
        PushButton(id, at, false);
        Frames(3);
    }
    void TypeThroughWindow(const std::string& path, const std::string& text) {
        // The click gives the field the focus, without which the text has nowhere to go; Return
        // then ends the entry.
        ClickThroughWindow(path);
        PushText(text);
        Frames(2);
        PushKey(SDLK_RETURN, true);
        Frames(1);
        PushKey(SDLK_RETURN, false);
        Frames(2);
    }

    // The order is needed: the device's options come from the peer, and the scope and driver refer
    // to the device. The session is destroyed first, while everything it uses is still there.
    support::LocalPeer peer;
    engine::Device device{Options()};
    engine::Device::Scope scope{device};
    engine::ui::Driver driver{device};  // finds widgets; every action goes through the window
    std::unique_ptr<PlaySession> session;
};

TEST_F(PlayTest, ScriptedMouseEventsSignAPlayerUpAndOpenTheMainWindow) {
    engine::render::WindowOptions options;
    options.scale = 0.5;
    // From here on Step() goes through the session's window. The test loads no scene itself; the
    // session brings the client up to its login window.
    session = std::make_unique<PlaySession>(device, options);
    ASSERT_TRUE(FramesUntil(Showing<LoginWindow>)) << "the login window shows";
    ClickThroughWindow("LoginWindow/SignUpButton");
    ASSERT_TRUE(FramesUntil(Showing<RegistrationWindow>));
    const std::string form = "RegistrationWindow/";
    TypeThroughWindow(form + "LoginInput", "windowplayer");
    TypeThroughWindow(form + "EmailInput", "window@example.com");
    TypeThroughWindow(form + "RepeatEmailInput", "window@example.com");
    TypeThroughWindow(form + "PasswordInput", "Velmora#2026");
    TypeThroughWindow(form + "RepeatPasswordInput", "Velmora#2026");
    // Reads one field back, to tell typing that went astray from a form that refuses its input.
    EXPECT_EQ(driver.ReadText(form + "LoginInput"), "windowplayer");
    ClickThroughWindow(form + "CountryChoser");
    ASSERT_TRUE(FramesUntil([&] { return driver.IsShown(form + "CountryPopup/Germany"); }, 200));
    ClickThroughWindow(form + "CountryPopup/Germany");
    // A click flips the toggle, so it is sent only when the box is off.
    if (!driver.Get<engine::ui::Toggle>(form + "Agreement").IsOn()) ClickThroughWindow(form + "Agreement");
    // The button can be used only when the form accepts its fields, so waiting for it also checks
    // what was typed.
    ASSERT_TRUE(FramesUntil([&] { return CanUse(form + "CreateAccountButton"); }, 500)) << "the form is complete";
    ClickThroughWindow(form + "CreateAccountButton");
    ASSERT_TRUE(FramesUntil(Showing<MainWindow>)) << "the main window opens";
    // The amount may arrive after the window has opened, so it is waited for and not read at once.
    EXPECT_TRUE(FramesUntil([&] { return !driver.ReadText("MainWindow/Header/AvailableMoney", true).empty(); }));

    // Closing the window ends the client as its own quit does.
    SDL_Event close{};
    // The window's own close event, not SDL_QUIT, so this takes another way in than the bare
    // window test.
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = session->Window().WindowId();
    SDL_PushEvent(&close);
    // The frame that takes in the close must itself report the end; the device has to have quit
    // once the session is closed.
    EXPECT_FALSE(session->Frame());
    session->Close();
    EXPECT_TRUE(device.HasQuit());
}

// Whether a picture shows something: not one colour all over.
bool ShowsSomething(const engine::Texture& picture) {
    // Counts pixels unlike the first one and asks for more than a hundredth: a 400 x 300 picture
    // needs over 1200, so a few stray dots do not pass. An empty picture shows nothing.
    const auto& pixels = picture.Pixels();
    if (pixels.empty()) return false;
    std::size_t differing = 0;
    for (const engine::Color32& p : pixels) differing += p == pixels.front() ? 0 : 1;
    return differing > pixels.size() / 100;
}

TEST_F(PlayTest, SnapshotsOfTheFirstWindowsArePicturesOfThem) {
    support::TempFolder folder;
    Snapshots snapshots(folder.Path() / "snaps");
    // There is no play session here, so the test registers the scenes and loads the first one
    // itself, and the driver acts on widgets directly.
    scenes::RegisterAll(device);
    device.Scenes().LoadScene(scenes::kBootScene);
    // Wraps the member function so that its default frame limit applies.
    auto step = [&](const std::function<bool()>& condition) { return FramesUntil(condition); };
    std::vector<std::filesystem::path> files;
    ASSERT_TRUE(step(Showing<LoginWindow>));
    files.push_back(snapshots.Take(device, "LoginWindow"));
    driver.Click("LoginWindow/SignUpButton");
    ASSERT_TRUE(step(Showing<RegistrationWindow>));
    // The slash must not create a subfolder: the file name has an underscore in its place.
    files.push_back(snapshots.Take(device, "Registration/Window"));
    const std::string form = "RegistrationWindow/";
    driver.Type(form + "LoginInput", "snapplayer");
    driver.Type(form + "EmailInput", "snap@example.com");
    driver.Type(form + "RepeatEmailInput", "snap@example.com");
    driver.Type(form + "PasswordInput", "Velmora#2026");
    driver.Type(form + "RepeatPasswordInput", "Velmora#2026");
    driver.Click(form + "CountryChoser");
    ASSERT_TRUE(step([&] { return driver.IsShown(form + "CountryPopup/Germany"); }));
    driver.Click(form + "CountryPopup/Germany");
    if (!driver.Get<engine::ui::Toggle>(form + "Agreement").IsOn()) driver.Click(form + "Agreement");
    ASSERT_TRUE(step([&] { return CanUse(form + "CreateAccountButton"); })) << "the form is complete";
    ASSERT_NE(driver.Click(form + "CreateAccountButton"), nullptr);
    ASSERT_TRUE(step(Showing<MainWindow>));
    files.push_back(snapshots.Take(device, "MainWindow"));

    // Device name, a three-digit count that starts at 1, then the window's name. The count runs on
    // across windows.
    const std::vector<std::string> names{"phone-001-LoginWindow.png", "phone-002-Registration_Window.png",
                                         "phone-003-MainWindow.png"};
    // Stops the test on a mismatch, as the loop indexes both lists by the same number.
    ASSERT_EQ(files.size(), names.size());
    EXPECT_EQ(snapshots.Count(), 3);
    std::vector<std::vector<engine::Color32>> seen;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(files[i], folder.Path() / "snaps" / names[i]) << "named by device, step and window, in the folder";
        std::ifstream in(files[i], std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto picture = engine::Texture::Decode(bytes);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->Width(), engine::Screen::Of(device).Width());
        EXPECT_EQ(picture->Height(), engine::Screen::Of(device).Height());
        EXPECT_TRUE(ShowsSomething(*picture));
        seen.push_back(picture->Pixels());
    }
    // Neighbouring pictures must differ, or the same frame could have been saved each time.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
}

TEST(SnapshotsTest, AFolderThatCannotBeMadeIsAClearError) {
    support::TempFolder folder;
    const auto file = folder.Path() / "taken";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // constructor runs. A folder cannot be made beneath a plain file, so creation fails whatever
    // the user's permissions.
    std::ofstream(file) << "a file, not a folder";
    EXPECT_THROW(Snapshots(file / "snaps"), std::runtime_error);
}

}  // namespace
