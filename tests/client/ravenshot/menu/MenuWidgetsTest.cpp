/*
 * Exercises the menu's small widgets one by one: the snapping carousel and the cards on it, the
 * reward emitter, glitter, beams, pulse and achievement cards. The full menu is not built; each
 * test makes its objects inside an awake batch or directly, then steps the device or calls the
 * widget itself. Formulas such as ScaleAt and ShapeAt are checked by value, while moving widgets
 * are sampled after a known number of frames. The emitter is the one widget here with a shared
 * instance, so its tests also follow which object holds that place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/widgets/AchievementView.h"
#include "client/ravenshot/menu/widgets/AnimatedBeam.h"
#include "client/ravenshot/menu/widgets/Beams.h"
#include "client/ravenshot/menu/widgets/BlackoutingItem.h"
#include "client/ravenshot/menu/widgets/EmissionAnimation.h"
#include "client/ravenshot/menu/widgets/Glitter.h"
#include "client/ravenshot/menu/widgets/Pulse.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

using menu_test::MenuFixture;

class WidgetsTest : public MenuFixture {
protected:
    // A carousel of n elements with the default sizes, laid out (two frames).
    SnapScrollRect& Carousel(int n) {
        SnapScrollRect* made = nullptr;
        {
            // The batch ends with this block, before the two layout frames run, so by then the
            // content and its elements are in place.
            engine::Device::AwakeBatch batch(device);
            engine::GameObject& view = engine::RectTransform::Create(device, "View").GetGameObject();
            content = &engine::RectTransform::Create(device, "Content", &view);
            for (int i = 0; i < n; ++i) {
                elements.push_back(
                    &engine::RectTransform::Create(device, "E" + std::to_string(i), &content->GetGameObject())
                         .GetGameObject());
            }
            made = &view.AddComponent<SnapScrollRect>();
            made->SetContent(content);
        }
        Frames(2);
        return *made;
    }
    // Creates a UI object, at the top level when no parent is given.
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::RectTransform::Create(device, name, parent).GetGameObject();
    }

    // Filled by Carousel, which appends to elements; a second call in the same test would mix the
    // elements of two rows.
    engine::RectTransform* content = nullptr;
    std::vector<engine::GameObject*> elements;
};

// The cases fit 0.9 + 0.2 * min(1, 400 / distance). Up to 400 units an element keeps the full 1.1,
// at 800 it gets half of the extra 0.2, and far away it nears 0.9 without reaching it.
TEST_F(WidgetsTest, CarouselElementsShrinkWithTheirDistanceFromTheMiddle) {
    SnapScrollRect& carousel = Carousel(3);
    const std::pair<float, float> cases[] = {
        {0.0f, 1.1f}, {400.0f, 1.1f}, {800.0f, 1.0f}, {1200.0f, 0.9f + 0.2f / 3.0f}, {100000.0f, 0.9f + 0.2f * 0.004f}};
    for (auto [d, scale] : cases) EXPECT_NEAR(carousel.ScaleAt(d), scale, 1e-5f) << d;
    // With no falloff an element in the middle is still at full size, not at no number at all.
    carousel.ScaleOffset = 0.0f;
    EXPECT_FLOAT_EQ(carousel.ScaleAt(0.0f), 1.1f);
    EXPECT_FLOAT_EQ(carousel.ScaleAt(5.0f), 0.9f);
    // Without spacing the falloff is zero again, this time through the other factor, and zero
    // divided by zero must not reach the scale.
    carousel.ElementsSpacing = 0;
    carousel.ScaleOffset = 2.0f;
    EXPECT_FALSE(std::isnan(carousel.ScaleAt(0.0f)));
}

TEST_F(WidgetsTest, CarouselLaysOutSelectsTheNearestAndKeepsTheLowerOfTwoAtHalfway) {
    SnapScrollRect& carousel = Carousel(3);
    ASSERT_TRUE(carousel.Inited());
    // Content width 3 x 1000 + 2 x 200 = 3400; element i centred at 1700 - 1200 i - 500.
    EXPECT_FLOAT_EQ(carousel.ElementPosition(0).x, 1200.0f);
    EXPECT_FLOAT_EQ(carousel.ElementPosition(2).x, -1200.0f);
    int changes = 0;
    auto hook = carousel.OnSelectedItemChanged.Add([&] { ++changes; });
    carousel.SetVelocity({1000.0f, 0.0f});         // moving fast: no snapping this step
    // At 600 the row is 600 away from both element 0 at 1200 and element 1 at 0; on a tie the
    // lower index stays selected.
    content->SetAnchoredPosition({600.0f, 0.0f});  // halfway between elements 0 and 1
    carousel.Process(0.02f);
    EXPECT_EQ(carousel.SelectedIndex(), 0);
    EXPECT_EQ(changes, 0);
    // Now element 1 is 590 away and element 0 is 610, so the selection moves and the listener
    // hears of it once.
    content->SetAnchoredPosition({590.0f, 0.0f});
    carousel.Process(0.02f);
    EXPECT_EQ(carousel.SelectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(carousel.SelectedElement(), elements[1]);
    // Slow again: it glides toward element 1.
    carousel.SetVelocity({0.0f, 0.0f});
    // 100 steps of 0.02 s are two seconds, enough for the glide to end within a unit of the
    // element's position.
    for (int i = 0; i < 100; ++i) carousel.Process(0.02f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 1.0f);
    EXPECT_NEAR(elements[1]->GetTransform().LocalScale().x, 1.1f, 1e-4f);
}

TEST_F(WidgetsTest, CarouselSelectionPastTheEndOrWithoutElementsIsClamped) {
    SnapScrollRect& carousel = Carousel(3);
    // Selecting moves the row at once, with no glide: index 7 becomes 2, the last one, whose
    // position is -1200.
    carousel.SelectItem(7);
    EXPECT_EQ(carousel.SelectedIndex(), 2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1200.0f);
    // Laid out again over one element: the kept selection is that element.
    elements[1]->SetActive(false);
    elements[2]->SetActive(false);
    // Neither a completion nor a reset is asked for. Inactive elements are left out of the layout,
    // so the kept index 2 has to drop to 0 to stay inside the row.
    carousel.Init(nullptr, false);
    Frames(2);
    EXPECT_EQ(carousel.ElementCount(), 1u);
    EXPECT_EQ(carousel.SelectedElement(), elements[0]);
    carousel.Process(0.02f);
    // And over none.
    elements[0]->SetActive(false);
    bool done = false;
    // An empty row still has to report its completion, or a caller waiting for the layout would
    // wait forever.
    carousel.Init([&] { done = true; }, true);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(carousel.SelectedElement(), nullptr);
    // These two calls have nothing to check afterwards; they only must not touch an element that
    // is not there.
    carousel.Process(0.02f);
    carousel.SelectItem(3);
}

TEST_F(WidgetsTest, ALayoutWithResetStartsAtTheFirstElementAndAFlickPastAnEndStopsGliding) {
    SnapScrollRect& carousel = Carousel(4);
    // Starts from the last element, so that a reset to the first can be seen.
    carousel.SelectItem(3);
    int changes = 0;
    int ended = 0;
    auto changed = carousel.OnSelectedItemChanged.Add([&] { ++changes; });
    auto end = carousel.OnScrollEndedEvent.Add([&] { ++ended; });
    carousel.Init(nullptr, true);
    // Content width 4 x 1000 + 3 x 200 = 4600: at half of it, element 0 is in the middle.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 2300.0f);
    Frames(2);
    EXPECT_EQ(ended, 1) << "a layout without a completion still tells its listeners";
    // The layout tells of its selection, then the first step selects element 0, once.
    EXPECT_EQ(carousel.SelectedIndex(), 0);
    EXPECT_EQ(changes, 2);
    // Further frames keep quiet: the listener hears of changes and not of every step.
    Frames(3);
    EXPECT_EQ(changes, 2);

    // Flung past the last element: no more gliding, and the row snaps back to it.
    carousel.SetInertia(true);
    carousel.SetVelocity({-5000.0f, 0.0f});
    // Element 3 sits at 2300 - 3600 - 500 = -1800, so the row is placed at -2100, beyond its end.
    content->SetAnchoredPosition({carousel.ElementPosition(3).x - 300.0f, 0.0f});
    carousel.Process(0.02f);
    EXPECT_FALSE(carousel.Inertia());
    EXPECT_EQ(carousel.SelectedIndex(), 3);
    // Snapping waits for a slow row, so the speed is taken away before the steps that bring it
    // back.
    carousel.SetVelocity({0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) carousel.Process(0.02f);
    EXPECT_NEAR(content->AnchoredPosition().x, carousel.ElementPosition(3).x, 1.0f);
}

TEST_F(WidgetsTest, ASelectionBeforeTheFirstLayoutIsMadeWhenItCompletes) {
    SnapScrollRect* carousel = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& view = Object("View");
        content = &engine::RectTransform::Create(device, "Content", &view);
        for (int i = 0; i < 4; ++i) Object("E" + std::to_string(i), &content->GetGameObject());
        carousel = &view.AddComponent<SnapScrollRect>();
        carousel->SetContent(content);
    }
    // No frame has run, so there are no positions to move to yet. The index is kept and applied by
    // the layout, which here puts the row at 1800 - 2 * 1200 = -600.
    carousel->SelectItem(2);
    EXPECT_FALSE(carousel->Inited());
    Frames(2);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, carousel->ElementPosition(2).x);
}

TEST_F(WidgetsTest, TheEmitterDropsASecondRequestAndEmitsAgainAfterADisable) {
    EmissionAnimation* emitter = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object = Object("Emitter");
        emitter = &object.AddComponent<EmissionAnimation>();
        emitter->CoinSprite = engine::Sprite::FromTexture(nullptr);
        // The emitter collects the images beneath it as its icons; none is passed to it directly.
        for (int i = 0; i < 5; ++i) Object("Icon" + std::to_string(i), &object).AddComponent<engine::ui::Image>();
    }
    Frames(1);
    // An ASSERT, because the test goes on to read icons 0 and 4 by index.
    ASSERT_EQ(emitter->Icons().size(), 5u);
    for (const auto& icon : emitter->Icons()) EXPECT_FALSE(icon->GetGameObject().ActiveSelf());

    // The arguments are the start, the target and the kind of reward, which picks the sprite the
    // icons carry.
    EmissionAnimation::Emit({0, 0, 0}, {100, 100, 0}, EmissionAnimation::RewardType::Currency);
    EXPECT_TRUE(emitter->Emitting());
    EXPECT_EQ(emitter->Icons()[0]->GetSprite(), emitter->CoinSprite);
    // A second reward while the first flies: no icons, nothing queued.
    emitter->DollarSprite = engine::Sprite::FromTexture(nullptr);
    EmissionAnimation::Emit({0, 0, 0}, {100, 100, 0}, EmissionAnimation::RewardType::SuperCurrency);
    Frames(4);
    // Had the second request been taken, the icons would have been given the new dollar sprite.
    EXPECT_EQ(emitter->Icons()[4]->GetSprite(), emitter->CoinSprite);

    // Switched off in the middle of an emission, the emitter is free again once back.
    emitter->GetGameObject().SetActive(false);
    emitter->GetGameObject().SetActive(true);
    // Switching off cuts the flight short, so it has to clear the emitting state too; otherwise
    // the emitter would refuse every later reward.
    EXPECT_FALSE(emitter->Emitting());
    EmissionAnimation::Emit({0, 0, 0}, {10, 10, 0}, EmissionAnimation::RewardType::SuperCurrency);
    EXPECT_EQ(emitter->Icons()[0]->GetSprite(), emitter->DollarSprite);
    // Two seconds, long enough for the whole emission to land and free the emitter by itself.
    Frames(40);
    EXPECT_FALSE(emitter->Emitting());
}

TEST_F(WidgetsTest, AnEmitterGoneClearsTheSharedOneOnlyWhenItWasIt) {
    EmissionAnimation* first = nullptr;
    EmissionAnimation* second = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        first = &Object("First").AddComponent<EmissionAnimation>();
        second = &Object("Second").AddComponent<EmissionAnimation>();
    }
    // The emitter that woke last holds the shared place. The first one no longer does, so
    // destroying it must leave the second in charge.
    EXPECT_EQ(EmissionAnimation::Instance(), second);
    device.DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(EmissionAnimation::Instance(), second);
    // With no icons an emission starts and ends at once.
    Frames(1);
    EmissionAnimation::Emit({0, 0, 0}, {1, 1, 0}, EmissionAnimation::RewardType::Exp);
    EXPECT_FALSE(second->Emitting());
    device.DestroyImmediate(&second->GetGameObject());
    EXPECT_EQ(EmissionAnimation::Instance(), nullptr);
    // With no emitter at all the call has to do nothing, since rewards can be given where none
    // exists.
    EmissionAnimation::Emit({0, 0, 0}, {1, 1, 0}, EmissionAnimation::RewardType::Exp);
}

TEST_F(WidgetsTest, GlitterGrowsItsPoolWhileEverySparkleIsInFlight) {
    Glitter* glitter = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object = Object("Glitter");
        // Kept inactive until its fields are set, because activation creates the pool and needs
        // the template for it.
        object.SetActive(false);
        glitter = &object.AddComponent<Glitter>();
        // One sparkle every 0.05 s is one per frame, which makes the pool's growth easy to
        // predict.
        glitter->EmissionRate = 0.05f;
        glitter->MoveSpeed = 0.5f;  // a sparkle flies for about two seconds
        glitter->TurnSpeed = 1.0f;
        glitter->Distance = 100.0f;
        glitter->StartRadius = 10.0f;
        // The lambda uses the fixture's Object helper through this, so the glitter must not call
        // it after the fixture is gone.
        glitter->ParticleTemplate = [this](engine::GameObject& parent) -> engine::ui::Image& {
            return Object("Sparkle", &parent).AddComponent<engine::ui::Image>();
        };
    }
    glitter->GetGameObject().SetActive(true);
    EXPECT_EQ(glitter->Pool().size(), static_cast<std::size_t>(Glitter::InitialPool));
    // 15 frames are 0.75 s, well under the two seconds of flight, so none has landed and each new
    // sparkle needs its own object. The check for 13 leaves two frames of slack.
    Frames(15);
    const std::size_t grown = glitter->Pool().size();
    EXPECT_GE(grown, 13u);
    for (const auto& sparkle : glitter->Pool()) EXPECT_TRUE(sparkle->GetGameObject().ActiveSelf());
    // Once they land they are used again: no growth while sparkles come back.
    glitter->GetGameObject().SetActive(false);
    // Three seconds outlast the longest flight, and an inactive glitter sends out nothing new, so
    // the pool is at rest.
    Frames(60);
    const std::size_t landed = glitter->Pool().size();
    // Called directly, so exactly one sparkle is asked for; it has to take a landed one and not
    // enlarge the pool.
    glitter->EmitOne();
    EXPECT_EQ(glitter->Pool().size(), landed);
}

// Up to 50 degrees from upright a beam keeps its full width and the given opacity; from 100
// degrees on it has width 0.25 and cannot be seen. Between them both fall evenly: 75 is halfway,
// so the width is 1 - 0.75 / 2 = 0.625 and the opacity 0.4. Angles wrap, so 285 and -75 are the
// same tilt.
TEST_F(WidgetsTest, BeamsNarrowAndFadeAwayFromUpright) {
    struct Case {
        float angle;
        float width;
        float opacity;
    };
    const Case cases[] = {{0, 1, 0.8f},        {50, 1, 0.8f},   {75, 0.625f, 0.4f}, {285, 0.625f, 0.4f},
                          {-75, 0.625f, 0.4f}, {100, 0.25f, 0}, {180, 0.25f, 0}};
    for (const Case& c : cases) {
        const Beams::Shape shape = Beams::ShapeAt(c.angle, 0.8f);
        EXPECT_NEAR(shape.width, c.width, 1e-5f) << c.angle;
        EXPECT_NEAR(shape.opacity, c.opacity, 1e-5f) << c.angle;
    }
}

TEST_F(WidgetsTest, AnAnimatedBeamPulsesOnlyWhileEnabled) {
    engine::GameObject& object = Object("Beam");
    object.GetTransform().SetLocalScale({3, 3, 3});
    auto& beam = object.AddComponent<AnimatedBeam>();
    // Half a second in, the beam is caught partway, between its lower scale and ScaleTo.
    Frames(10);
    const float grown = object.GetTransform().LocalScale().x;
    EXPECT_GT(grown, 1.0f);
    EXPECT_LT(grown, AnimatedBeam::ScaleTo);
    beam.SetEnabled(false);
    // Disabling has to remove the running tween, or the transform would go on changing with nobody
    // in charge of it.
    EXPECT_FALSE(engine::tween::IsTweening(&object.GetTransform()));
}

TEST_F(WidgetsTest, APulseGrowsAndShrinksEndlesslyWhileActive) {
    engine::GameObject& object = Object("Pulsing");
    // An odd scale of 3, so that the reset to 1 on activation can be told from a scale left alone.
    object.GetTransform().SetLocalScale({3, 3, 3});
    object.SetActive(false);
    auto& pulse = object.AddComponent<Pulse>();
    // Set while the object is inactive, since activation starts the pulse with these values.
    pulse.ScaleTo = 1.5f;
    pulse.ScaleTime = 0.5f;
    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1})) << "it starts from its lower scale";
    // Half a second a way: grown, shrunk, grown again.
    const float expected[] = {1.5f, 1.0f, 1.5f};
    for (float scale : expected) {
        // 0.5 / 0.05 is 10 frames. Rounding matters because the quotient may come out just under
        // 10, and a plain cast would then drop a frame.
        Frames(static_cast<int>(std::lround(0.5 / kFrame)));
        EXPECT_NEAR(object.GetTransform().LocalScale().x, scale, 0.02f);
        EXPECT_NEAR(object.GetTransform().LocalScale().z, scale, 0.02f);
    }
    object.SetActive(false);
    EXPECT_FALSE(engine::tween::IsTweening(&object.GetTransform()));
    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1})) << "active again, it starts over";
}

TEST_F(WidgetsTest, ACarouselCardDarkensTheEdgeThatLeavesTheScreen) {
    SnapScrollRect& carousel = Carousel(1);
    const float width = static_cast<float>(engine::Screen::Of(device).Width());
    BlackoutingItem* item = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        // The card is a child of a carousel element, and it finds its carousel by looking up
        // through its parents.
        engine::RectTransform& rect = engine::RectTransform::Create(device, "Card", elements[0]);
        rect.SetSizeDelta({500.0f, 300.0f});  // full shadow 100 units past the edge
        item = &rect.GetGameObject().AddComponent<BlackoutingItem>();
        item->LeftShadow = &Object("Left", &rect.GetGameObject()).AddComponent<engine::ui::Image>();
        item->RightShadow = &Object("Right", &rect.GetGameObject()).AddComponent<engine::ui::Image>();
    }
    ASSERT_EQ(item->Carousel(), &carousel);
    struct Case {
        float x;
        float left;
        float right;
    };
    // The shadow grows by a hundredth for each unit the card's position lies outside the screen:
    // 50 past the right edge gives 0.5, 25 past the left gives 0.25, and 150 or 400 are limited to
    // 1. The dark side is the one facing the screen's middle.
    const Case cases[] = {{width + 150.0f, 1.0f, 0.0f},
                          {width + 50.0f, 0.5f, 0.0f},
                          {width / 2, 0.0f, 0.0f},
                          {-25.0f, 0.0f, 0.25f},
                          {-400.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        item->GetGameObject().GetTransform().SetPosition({c.x, 0.0f, 0.0f});
        // Moving the card is not enough; it recalculates its shadows when the carousel reports
        // that elements were repositioned.
        carousel.OnElementsRepositionedEvent.Raise();
        EXPECT_NEAR(item->LeftShadow->GetColor().a, c.left, 1e-4f) << c.x;
        EXPECT_NEAR(item->RightShadow->GetColor().a, c.right, 1e-4f) << c.x;
    }
}

TEST_F(WidgetsTest, ACardWithoutACarouselNearAboveWarnsOnceAndStaysInert) {
    engine::GameObject* parent = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& view = Object("View");
        view.AddComponent<SnapScrollRect>();
        parent = &view;
        // The card's parent and the ten above it hold no carousel; the one above them does.
        for (int i = 0; i < 12; ++i) parent = &Object("Level" + std::to_string(i), parent);
        auto& item = parent->AddComponent<BlackoutingItem>();
        item.LeftShadow = &Object("Left", parent).AddComponent<engine::ui::Image>();
    }
    const auto* item = parent->GetComponent<BlackoutingItem>();
    EXPECT_EQ(item->Carousel(), nullptr);
    // Exactly one warning, so the card reports the missing carousel once and does not repeat it.
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(device.Log().Contains(BlackoutingItem::NoCarouselWarning));
}

TEST_F(WidgetsTest, AchievementCardsShowTheirStateAndRewardsOnlyWithAnId) {
    engine::GameObject& object = Object("Achievement");
    auto& view = object.AddComponent<AchievementView>();
    view.NameText = &Object("Name", &object).AddComponent<engine::ui::Text>();
    // Entry 0 is shown for an achievement already earned and entry 1 for one still open.
    view.StateContainers = {&Object("Done", &object), &Object("Open", &object)};
    engine::GameObject& coins = Object("Coins", &object);
    view.RewardTexts[0] = &Object("Value", &coins).AddComponent<engine::ui::Text>();
    view.Init(nullptr, "Sharpshooter", "Hit ten", true, "ach_1");
    EXPECT_FLOAT_EQ(view.Opacity(), 1.0f);
    EXPECT_TRUE(view.StateContainers[0]->ActiveSelf());
    EXPECT_FALSE(view.StateContainers[1]->ActiveSelf());
    EXPECT_EQ(view.NameText->GetText(), "Sharpshooter");
    // The same card is filled again, so the second call also has to undo what the first one
    // switched on.
    view.Init(nullptr, "Rookie", "Play once", false, "");
    EXPECT_FLOAT_EQ(view.Opacity(), 0.5f);
    EXPECT_TRUE(view.StateContainers[1]->ActiveSelf());
    EXPECT_EQ(view.RewardTexts[0]->GetText(), "") << "no id, no reward looked up";
    EXPECT_EQ(view.GoogleID, "");
}

TEST_F(WidgetsTest, AnOpenAchievementShowsWhatItPaysAndAnUnknownOneNothing) {
    engine::GameObject& object = Object("Achievement");
    auto& view = object.AddComponent<AchievementView>();
    view.StateContainers = {&Object("Done", &object), &Object("Open", &object)};
    engine::GameObject& coins = Object("Coins", &object);
    engine::GameObject& dollars = Object("Dollars", &object);
    // Each value has a parent of its own, because the card hides the whole reward, label and all,
    // when there is nothing to pay.
    view.RewardTexts = {&Object("Value", &coins).AddComponent<engine::ui::Text>(),
                        &Object("Value", &dollars).AddComponent<engine::ui::Text>()};
    // The amounts are looked up by id and not passed in, so the expected 100 and 1 have to follow
    // any change to the game's achievement list.
    view.Init(nullptr, "Veteran", "Play a hundred", false, "first_blood");
    EXPECT_EQ(view.RewardTexts[0]->GetText(), "100");
    EXPECT_TRUE(coins.ActiveSelf());
    EXPECT_FALSE(dollars.ActiveSelf()) << "no dollars to take";
    view.Init(nullptr, "Sharp", "Hit ten", false, "sharpshooter");
    // The first fill had hidden this reward, so a card in use again must switch it back on.
    EXPECT_TRUE(dollars.ActiveSelf());
    EXPECT_EQ(view.RewardTexts[1]->GetText(), "1");
    // An id the game's list does not know: logged, and the card shows no reward.
    view.Init(nullptr, "Ghost", "?", false, "no_such_achievement");
    // Both rewards may still be on from the fills before, so an unknown id has to hide them and
    // not merely skip the update.
    EXPECT_FALSE(coins.ActiveSelf());
    EXPECT_FALSE(dollars.ActiveSelf());
    EXPECT_TRUE(device.Log().Contains("no achievement no_such_achievement"));
}

}  // namespace
