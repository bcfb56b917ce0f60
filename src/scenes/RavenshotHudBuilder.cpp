/*
 * Builds the rifle match's display in code: the controller object first, then a screen of widgets
 * whose addresses are stored in the controller's fields. The result window is built by a helper on
 * the same screen, and the developers' tools get a screen of their own when the client's
 * configuration asks for them. Parts that are not wanted at the start are made inactive, given a
 * canvas group with alpha 0, or both, and whatever shows them later has to undo the same settings.
 */
#include "scenes/RavenshotHudBuilder.h"

#include <string>

#include "client/core/ClientConfig.h"
#include "client/devtools/AnimationPreviewPlayer.h"
#include "client/devtools/CamPosition.h"
#include "client/devtools/ExitControl.h"
#include "client/devtools/RotatingCam.h"
#include "client/devtools/TargetColormapsTest.h"
#include "client/devtools/TestFPS.h"
#include "client/devtools/TimeScaleTester.h"
#include "client/devtools/TweenCurveTest.h"
#include "client/devtools/WeaponBalanceScript.h"
#include "client/ravenshot/display/MatchResultWindow.h"
#include "client/ravenshot/display/Reward.h"
#include "client/ravenshot/display/UIController.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Hands back the object it was given, so the call can wrap the expression that creates a widget
// and still yield the reference to store. Children can be added to the object after it is switched
// off, as most of the panels below do.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

// Adds a canvas group so that an object and its children can be faded through one alpha. Alpha 0
// leaves the object active but transparent; wrap the result in Hidden to switch it off as well.
// Call it once per object, since each call adds another component.
engine::GameObject& Grouped(engine::GameObject& object, float alpha = 1.0f) {
    object.AddComponent<engine::ui::CanvasGroup>().SetAlpha(alpha);
    return object;
}

// Lays four result containers over each other in one inactive window, each of them hidden, so that
// showing a result means activating the window and the one container for the mode. The two buttons
// at the end belong to the window itself and not to a container, so they serve whichever result is
// shown. The display learns of the window only after its fields are filled.
void BuildResultWindow(Widgets& ui, engine::GameObject& screen, UIController& display) {
    engine::GameObject& object = Hidden(ui.Fill("ResultWindow", screen));
    auto& window = object.AddComponent<MatchResultWindow>();
    window.WindowImage = &object.AddComponent<engine::ui::Image>();
    // Each panel is off in two ways, inactive and with alpha 0, so activating it alone leaves it
    // transparent until its group's alpha is raised. The title is not stored, because its text is
    // fixed here.
    const auto panel = [&](const char* name, const char* text) -> engine::GameObject& {
        engine::GameObject& p = Hidden(Grouped(ui.Fill(name, object), 0.0f));
        ui.Label("Title", p, {0.0f, 200.0f}, {900.0f, 100.0f}, text);
        return p;
    };
    window.PracticeResults = &panel("PracticeResults", "TRAINING COMPLETE");
    window.TutorialResults = &panel("TutorialResults", "TUTORIAL COMPLETE");
    // Unlike the two panels above, this container gets no canvas group and no title, so activating
    // it is enough and there is no alpha to raise.
    window.CareerResults = &Hidden(ui.Fill("CareerResults", object));

    engine::GameObject& two = Hidden(ui.Fill("MultiplayerResults", object));
    window.MultiplayerResults = &two;
    window.BackgroundImage = &ui.Picture("Background", two, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    window.LevelName = &ui.Label("LevelName", two, {0.0f, 700.0f}, {900.0f, 80.0f});
    // Positions inside a box count from the box's own middle, which is why both boxes use the same
    // numbers for name, avatar and total. At 460 wide and centred on -250 and 250, they span -480
    // to -20 and 20 to 480, leaving a gap of 40 between them.
    engine::GameObject& localBox = ui.Rect("LocalBox", two, {-250.0f, 150.0f}, {460.0f, 600.0f}).GetGameObject();
    engine::GameObject& enemyBox = ui.Rect("EnemyBox", two, {250.0f, 150.0f}, {460.0f, 600.0f}).GetGameObject();
    window.LocalBox = &localBox;
    window.EnemyBox = &enemyBox;
    window.LocalPlayerName = &ui.Label("Name", localBox, {0.0f, 250.0f}, {440.0f, 60.0f});
    window.LocalPlayerAvatar = &ui.Picture("Avatar", localBox, {0.0f, 100.0f}, {200.0f, 200.0f});
    window.LocalPlayerTotalScore = &ui.Label("Total", localBox, {0.0f, -100.0f}, {300.0f, 80.0f});
    window.EnemyPlayerName = &ui.Label("Name", enemyBox, {0.0f, 250.0f}, {440.0f, 60.0f});
    window.EnemyPlayerAvatar = &ui.Picture("Avatar", enemyBox, {0.0f, 100.0f}, {200.0f, 200.0f});
    window.EnemyPlayerTotalScore = &ui.Label("Total", enemyBox, {0.0f, -100.0f}, {300.0f, 80.0f});
    // Index 0 is the won picture and index 1 the lost one, for beams and crowns alike. The two
    // pictures of a pair share one position, so only one of them should be active at a time.
    for (int i = 0; i < 2; ++i) {
        const std::string tag = i == 0 ? "Won" : "Lost";
        window.WinBeams[static_cast<std::size_t>(i)] =
            &Hidden(ui.Picture("Beams" + tag, two, {0.0f, 0.0f}, {800.0f, 800.0f}).GetGameObject());
        window.WinCrowns[static_cast<std::size_t>(i)] =
            &Hidden(ui.Picture("Crown" + tag, two, {0.0f, 540.0f}, {200.0f, 150.0f}).GetGameObject());
    }
    engine::GameObject& bar = ui.Rect("ExpBar", two, {0.0f, -300.0f}, {800.0f, 40.0f}).GetGameObject();
    auto& filler = bar.AddComponent<BarFiller>();
    filler.FillImage = &ui.Picture("Fill", bar, {0.0f, 0.0f}, {800.0f, 40.0f});
    window.ExpSlider = &filler;
    // The bar reaches from -400 to 400 about its middle; a label 80 wide at -450 ends at -410,
    // just clear of its left end.
    window.LevelText = &ui.Label("Level", bar, {-450.0f, 0.0f}, {80.0f, 60.0f});
    engine::GameObject& rewards = ui.Fill("Rewards", two);
    window.RewardContainer = &rewards;
    // The template is a child of the container that RewardContainer points to, so code that clears
    // or counts that container's children has to leave it out. It is inactive, so a copy made from
    // it has to be activated if it inherits that state.
    engine::GameObject& templ =
        Hidden(ui.Rect("RewardTemplate", rewards, {0.0f, 0.0f}, {200.0f, 80.0f}).GetGameObject());
    auto& reward = templ.AddComponent<Reward>();
    reward.Icon = &ui.Picture("Icon", templ, {-60.0f, 0.0f}, {64.0f, 64.0f});
    reward.ValueText = &ui.Label("Value", templ, {40.0f, 0.0f}, {120.0f, 64.0f});
    window.RewardTemplate = &reward;
    // As with the practice and tutorial panels, both the active flag and the alpha have to change
    // before this one can be seen. It lies inside the multiplayer container, so it also needs that
    // container to be active.
    engine::GameObject& levelUp = Hidden(Grouped(ui.Fill("LevelUp", two), 0.0f));
    window.LevelUpContainer = &levelUp;
    engine::GameObject& lvl = ui.Rect("Level", levelUp, {0.0f, 0.0f}, {300.0f, 300.0f}).GetGameObject();
    window.LvlContainer = &lvl;
    window.LvlUpPopupLevelText = &ui.Label("Value", lvl, {0.0f, 0.0f}, {200.0f, 120.0f});

    auto& menu = ui.Button("MenuButton", object, {-300.0f, -450.0f}, "MENU");
    auto& next = ui.Button("NextMatchButton", object, {300.0f, -450.0f}, "NEXT MATCH");
    window.MenuButtonObject = &menu.GetGameObject();
    window.NextMatchObject = &next.GetGameObject();
    window.BackToMenu = &menu;
    window.NextMatch = &next;
    display.ResultWindow = &window;
}

// The developers' tools, on their own screen.
void BuildDevTools(Widgets& ui, engine::Device& device) {
    engine::GameObject& tools = ui.Screen("DevTools");
    auto& fps = tools.AddComponent<TestFPS>();
    fps.fpsText = &ui.Label("Fps", tools, {-250.0f, 910.0f}, {200.0f, 40.0f});
    tools.AddComponent<TimeScaleTester>();
    tools.AddComponent<TargetColormapsTest>();
    auto& curves = tools.AddComponent<TweenCurveTest>();
    curves.Curves = {engine::tween::Ease::Linear, engine::tween::Ease::InOutCubic, engine::tween::Ease::OutBounce};
    auto& exit = tools.AddComponent<ExitControl>();
    exit.Button = &ui.Button("ExitButton", tools, {440.0f, 900.0f}, "EXIT", {160.0f, 60.0f});

    engine::GameObject& panel = ui.Rect("WeaponBalance", tools, {-320.0f, 0.0f}, {400.0f, 600.0f}).GetGameObject();
    auto& balance = panel.AddComponent<WeaponBalanceScript>();
    // The four buttons stand at x = -150, -50, 50 and 150; at 80 wide that leaves 20 between
    // neighbours. The position in PresetButtons equals the number on the button.
    for (int i = 0; i < 4; ++i) {
        balance.PresetButtons.push_back(&ui.Button("Preset" + std::to_string(i), panel, {-150.0f + 100.0f * i, 250.0f},
                                                   std::to_string(i), {80.0f, 60.0f}));
    }
    // This list and the next run in parallel: entry i names a row and picks the field that
    // receives its value label. Keep both in the same order, and the loop's count of 5 equal to
    // their length.
    const char* names[] = {"SensivityMax", "SensivityMin", "InterferenceStrength", "InterferenceSpeed",
                           "InterferenceTortuosity"};
    // Holds the addresses of the fields, not their values, so that the loop can assign each label
    // straight into the balance component.
    engine::Ref<engine::ui::Text>* texts[] = {&balance.SensivityMax, &balance.SensivityMin,
                                              &balance.InterferenceStrength, &balance.InterferenceSpeed,
                                              &balance.InterferenceTortuosity};
    for (int i = 0; i < 5; ++i) {
        // Rows sit at y = 150, 70, -10, -90 and -170; with a height of 70 that leaves 10 between
        // them.
        const float y = 150.0f - 80.0f * i;
        engine::GameObject& row = ui.Rect(names[i], panel, {0.0f, y}, {400.0f, 70.0f}).GetGameObject();
        *texts[i] = &ui.Label("Value", row, {0.0f, 0.0f}, {160.0f, 60.0f});
        // Each pair holds minus first and plus second, and its index is the row's index in the two
        // lists above.
        balance.StepButtons.emplace_back(&ui.Button("Minus", row, {-150.0f, 0.0f}, "-", {60.0f, 60.0f}),
                                         &ui.Button("Plus", row, {150.0f, 0.0f}, "+", {60.0f, 60.0f}));
    }

    // The stray camera scripts and the animation preview drive objects of their own.
    engine::GameObject* camera = device.CreateObject("DevCamera");
    // Both camera scripts share this one object. It and the preview object are created without a
    // parent, so switching off the tools screen does not switch them off.
    camera->AddComponent<CamPosition>();
    camera->AddComponent<RotatingCam>();
    device.CreateObject("AnimationPreview")->AddComponent<AnimationPreviewPlayer>();
}

}  // namespace

// The controllers object becomes the parent of the controller only; the widgets go on a screen
// made through the shared helper. The returned reference is to a component that belongs to its
// game object, so the caller must not delete it.
UIController& BuildRavenshotHud(engine::Device& device, engine::GameObject& controllers) {
    // Opened before the first object is created and closed on return, so the batch covers the
    // whole time in which the controller's fields are still being filled.
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& display = device.CreateObject("Display", &controllers)->AddComponent<UIController>();
    // Index 0 is the local player's blue and index 1 the enemy's red. The same two colours come
    // first in the timer pairs below, so change them together to keep a player's box and timer
    // alike.
    display.PlayerColors = {engine::Color(0.25f, 0.6f, 1.0f), engine::Color(0.82f, 0.27f, 0.27f)};
    display.LocalTimerColors = {engine::Color(0.25f, 0.6f, 1.0f), engine::Color(0.1f, 0.2f, 0.4f)};
    display.EnemyTimerColors = {engine::Color(0.82f, 0.27f, 0.27f), engine::Color(0.4f, 0.1f, 0.1f)};

    // Laid out for the portrait screen (1080 x 1920, positions from its middle): the pause button
    // in the top left corner, the players' boxes over the score bar (the scene's, at the top),
    // the move timer under it, SHOOT at the bottom right across from the stick, and the bottom
    // left corner left to the scene manager's LEAVE.
    engine::GameObject& screen = ui.Screen("MatchHud");
    // Holds what belongs to the running match, so one switch takes it all away. The pause dialog,
    // finish banner, loading screen and result window are placed directly on the screen instead,
    // and stay usable when this container is off.
    engine::GameObject& inGame = ui.Fill("InGame", screen);
    display.InGameUIContainer = &inGame;

    // The display groups of the modes.
    engine::GameObject& multi = Hidden(ui.Fill("MultiplayerHUD", inGame));
    // This group and the practice and tutorial groups all start inactive, since the builder does
    // not know the mode. Widgets placed straight in the in-game container, such as the distance,
    // do not depend on that choice.
    display.MultiplayerHUD = &multi;
    engine::GameObject& localInfo =
        Grouped(ui.Rect("LocalPlayer", multi, {-270.0f, 750.0f}, {400.0f, 120.0f}).GetGameObject());
    engine::GameObject& enemyInfo =
        Grouped(ui.Rect("EnemyPlayer", multi, {270.0f, 750.0f}, {400.0f, 120.0f}).GetGameObject());
    display.LocalPlayerInfo = &localInfo;
    display.EnemyPlayerInfo = &enemyInfo;
    display.LocalPlayerName = &ui.Label("Name", localInfo, {60.0f, 0.0f}, {260.0f, 60.0f});
    display.LocalAvatar = &ui.Picture("Avatar", localInfo, {-140.0f, 0.0f}, {100.0f, 100.0f});
    // The enemy's box mirrors the local one: the avatar moves from -140 to 140 and the name from
    // 60 to -60, so the avatars stand at the outer edges and the names towards the middle.
    display.EnemyPlayerName = &ui.Label("Name", enemyInfo, {-60.0f, 0.0f}, {260.0f, 60.0f});
    display.EnemyAvatar = &ui.Picture("Avatar", enemyInfo, {140.0f, 0.0f}, {100.0f, 100.0f});
    engine::GameObject& practice = Hidden(ui.Fill("PracticeHUD", inGame));
    display.PracticeHUD = &practice;
    display.WeaponName = &ui.Label("WeaponName", practice, {0.0f, 750.0f}, {600.0f, 60.0f});
    display.TutorialHUD = &Hidden(Grouped(ui.Fill("TutorialHUD", inGame), 0.0f));
    display.DistanceText = &ui.Label("Distance", inGame, {0.0f, 380.0f}, {600.0f, 50.0f});

    // The move's controls and the elements both players see during a timed move.
    auto& shoot = ui.Button("ShootButton", inGame, {300.0f, -650.0f}, "SHOOT", {220.0f, 220.0f});
    display.ShootButton = &shoot;
    // The group is added to the button's own object, which stays active at alpha 0. The list lets
    // the controls be faded together, so a further control needs a group as well as an entry here.
    display.Controls.push_back(&Grouped(shoot.GetGameObject(), 0.0f));
    engine::GameObject& timer =
        Grouped(ui.Rect("Timer", inGame, {0.0f, 300.0f}, {500.0f, 60.0f}).GetGameObject(), 0.0f);
    // Like the shoot button, the timer starts transparent but active, so raising its group's alpha
    // brings back the bar and the time together.
    display.BothPlayersUI.push_back(&timer);
    display.TimerBackground = &ui.Picture("Background", timer, {0.0f, 0.0f}, {500.0f, 40.0f});
    auto& filler = timer.AddComponent<BarFiller>();
    filler.FillImage = &ui.Picture("Fill", timer, {0.0f, 0.0f}, {500.0f, 40.0f});
    display.TimerFiller = &filler;
    display.TimerText = &ui.Label("Time", timer, {0.0f, 0.0f}, {200.0f, 50.0f}, "0.00");

    // The move banner over its dimming layer.
    display.Blackout = &Hidden(ui.Fill("Blackout", inGame));
    engine::GameObject& banner = Hidden(ui.Rect("MoveBanner", inGame, {0.0f, 0.0f}, {1040.0f, 240.0f}).GetGameObject());
    display.MessageContainer = &banner;
    display.MessageText = &ui.Label("Message", banner, {0.0f, 30.0f}, {1000.0f, 100.0f});
    engine::ui::Image& badge = ui.Picture("MoveBadge", banner, {0.0f, -70.0f}, {100.0f, 100.0f});
    display.MessageMoveNumber = &ui.Label("Number", badge.GetGameObject(), {0.0f, 0.0f}, {100.0f, 100.0f});
    // Has exactly the position and size of the move badge above, so it is meant to take the
    // badge's place; with both active they would overlap.
    display.ShootOffIcon = &Hidden(ui.Picture("ShootOff", banner, {0.0f, -70.0f}, {100.0f, 100.0f}).GetGameObject());
    engine::GameObject& drop = Hidden(ui.Rect("BulletDrop", inGame, {0.0f, -200.0f}, {600.0f, 100.0f}).GetGameObject());
    display.DivergenceMessageContainer = &drop;
    ui.Label("Label", drop, {-100.0f, 0.0f}, {300.0f, 80.0f}, "BULLET DROP");
    // Only the number is stored, because it changes from shot to shot while the "BULLET DROP"
    // caption beside it is fixed.
    display.DivergenceValueText = &ui.Label("Value", drop, {180.0f, 0.0f}, {200.0f, 80.0f});
    display.DecisiveShotMessage =
        &Hidden(ui.Label("DecisiveShot", inGame, {0.0f, 100.0f}, {1000.0f, 120.0f}, "DECISIVE SHOT").GetGameObject());

    // The after-shot panel: the word, and the score in its circle.
    engine::GameObject& afterShot =
        Hidden(ui.Rect("AfterShot", inGame, {0.0f, 150.0f}, {800.0f, 200.0f}).GetGameObject());
    display.AfterShotMessage = &ui.Label("Word", afterShot, {0.0f, 40.0f}, {700.0f, 100.0f});
    engine::ui::Image& circle = ui.Picture("Circle", afterShot, {0.0f, -60.0f}, {100.0f, 100.0f});
    display.CircleForValue = &circle.GetGameObject();
    // The score is a child of the circle, so switching off CircleForValue removes the number too
    // and leaves the word on its own.
    display.AfterShotScoreValue = &ui.Label("Score", circle.GetGameObject(), {0.0f, 0.0f}, {100.0f, 100.0f});

    // Pause.
    auto& pause = ui.Button("PauseButton", inGame, {-470.0f, 890.0f}, "II", {100.0f, 100.0f});
    display.PauseButton = &pause;
    engine::GameObject& dialog = Hidden(ui.Popup("PauseDialog", screen));
    display.PauseDialog = &dialog;
    display.ResumeButton = &ui.Button("ResumeButton", dialog, {0.0f, 60.0f}, "RESUME");
    display.ExitButton = &ui.Button("ExitButton", dialog, {0.0f, -60.0f}, "EXIT");

    // The finish banner group, the has-left banner and the end-of-game panel.
    engine::GameObject& finish = Hidden(ui.Fill("FinishBanner", screen));
    display.WinLostBackground = &ui.Picture("Background", finish, {0.0f, 0.0f}, {1080.0f, 400.0f});
    display.WinLostTextImage = &ui.Picture("Text", finish, {0.0f, 0.0f}, {900.0f, 200.0f});
    // In this list and the text sprites below, index 0 is won and index 1 is lost; the two lists
    // have to keep the same order so that background and text agree.
    display.WinLostBackgrounds = {SolidSprite("won-background", {40, 120, 40, 255}),
                                  SolidSprite("lost-background", {120, 40, 40, 255})};
    display.WinLostTextSprites = {SolidSprite("won-text", {255, 220, 80, 255}),
                                  SolidSprite("lost-text", {200, 200, 200, 255})};
    engine::GameObject& left = Hidden(ui.Rect("EnemyLeft", screen, {0.0f, -300.0f}, {1000.0f, 100.0f}).GetGameObject());
    display.EnemyLeftContainer = &left;
    display.EnemyLeftText = &ui.Label("Text", left, {0.0f, 0.0f}, {1000.0f, 100.0f});
    // The one panel of this group that starts active, so it shows from the first frame until
    // something switches it off.
    engine::GameObject& loading = ui.Fill("LoadingScreen", screen);
    display.LoadingScreen = &loading;
    display.LoadingScreenText = &ui.Label("Text", loading, {0.0f, -300.0f}, {1000.0f, 80.0f}, "Loading...");
    engine::GameObject& end = Hidden(ui.Rect("GameEnd", screen, {0.0f, 0.0f}, {900.0f, 400.0f}).GetGameObject());
    display.GameEndMessage = &end;
    display.GameEndText = &ui.Label("Verdict", end, {0.0f, 80.0f}, {800.0f, 100.0f});
    display.GameEndScoreValue = &ui.Label("Score", end, {0.0f, -40.0f}, {800.0f, 80.0f});
    display.OfferPopup = &Hidden(ui.Popup("CareerOffer", screen));

    // The countdown while the connection is lost, over everything.
    engine::GameObject& dc = Hidden(ui.Popup("ConnectionLost", screen));
    display.DcCanvas = &dc;
    display.DcText = &ui.Label("Text", dc, {0.0f, 0.0f}, {1000.0f, 120.0f});

    BuildResultWindow(ui, screen, display);
    // Asked once, while building: without developer controls the tools are not created at all,
    // rather than created and hidden, so changing the setting later has no effect on a display
    // that already exists.
    if (ClientConfig(device).DeveloperControls()) BuildDevTools(ui, device);
    return display;
}

}  // namespace scenes
