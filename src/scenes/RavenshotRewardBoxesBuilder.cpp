/*
 * Builds the reward-centre box, the quest box with its two cards, and three tournament boxes:
 * result, missed and welcome. Every box goes through the same steps: an inactive frame, the box
 * component, the widgets, and an entry in the manager's MessageBoxes under its type. Texts that
 * depend on the player or the tournament are created blank and reached through component fields,
 * while fixed messages are written in at once.
 */
#include "scenes/RavenshotRewardBoxesBuilder.h"

#include <string>

#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/QuestInfoMessageBox.h"
#include "client/ravenshot/menu/RewardCenterMessageBox.h"
#include "client/ravenshot/menu/TournamentEndMessageBox.h"
#include "client/ravenshot/menu/TournamentEndNoParticipateMessageBox.h"
#include "client/ravenshot/menu/TournamentWelcomeMessageBox.h"
#include "client/ravenshot/menu/widgets/QuestItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using Type = BaseMessageBox::MessageBoxType;

// Inactive from the start, so that filling in the box happens out of sight. Being in an unnamed
// namespace, this helper can share its name with those in the other builders without a clash at
// link time.
engine::GameObject& BoxFrame(Widgets& ui, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = ui.Rect(name, parent, {0.0f, 0.0f}, {1000.0f, 640.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    return object;
}

// Both quest cards come from here. The card's states are groups of objects: Closed holds the
// "DONE" label, and Open holds three subgroups named InProgress, RewardReady and Connect. Hiding
// Open hides its three subgroups as well, so they matter just while the quest is open. No active
// state is set on these groups here.
QuestItem& BuildQuestCard(Widgets& ui, engine::GameObject& parent, const std::string& name, float x,
                          BaseMessageBox& box, bool facebook) {
    engine::GameObject& object = ui.Rect(name, parent, {x, 20.0f}, {440.0f, 420.0f}).GetGameObject();
    auto& card = object.AddComponent<QuestItem>();
    // The card keeps a link to the box it belongs to, which is why the box component has to exist
    // before its cards are built.
    card.ParentMessageBox = &box;
    card.IsFacebookQuest = facebook;
    card.RewardSprites = {SolidSprite("coins", {250, 200, 40, 255}), SolidSprite("dollars", {60, 180, 60, 255})};
    // The social card gets its text and its reward of 100 right away; the other card starts with
    // blank labels, to be filled through QuestInfo and RewardValueText.
    card.QuestInfo =
        &ui.Label("Info", object, {0.0f, 150.0f}, {420.0f, 100.0f}, facebook ? "Connect your social account" : "");
    card.RewardIcon = &ui.Picture("RewardIcon", object, {-60.0f, 60.0f}, {60.0f, 60.0f});
    card.RewardValueText = &ui.Label("Reward", object, {40.0f, 60.0f}, {160.0f, 60.0f}, facebook ? "100" : "");
    // Open and Closed must be assigned before the lines below, which dereference them as parents
    // for the subgroups and labels.
    card.OpenObjects = &ui.Fill("Open", object);
    card.ClosedObjects = &ui.Fill("Closed", object);
    ui.Label("Done", *card.ClosedObjects, {0.0f, -100.0f}, {400.0f, 60.0f}, "DONE");
    card.InProgressObjects = &ui.Fill("InProgress", *card.OpenObjects);
    card.ProgressRadial = &ui.Picture("Progress", *card.InProgressObjects, {0.0f, -60.0f}, {100.0f, 100.0f});
    card.ProgressInfo = &ui.Label("ProgressValue", *card.InProgressObjects, {0.0f, -130.0f}, {200.0f, 50.0f});
    card.RewardReadyObjects = &ui.Fill("RewardReady", *card.OpenObjects);
    card.ClaimButton = &ui.Button("ClaimButton", *card.RewardReadyObjects, {0.0f, -120.0f}, "CLAIM");
    // Built for both kinds of card, so this field is set whatever the value of the facebook flag.
    card.FacebookObjects = &ui.Fill("Connect", *card.OpenObjects);
    ui.Label("Hint", *card.FacebookObjects, {0.0f, -100.0f}, {400.0f, 60.0f}, "Not available");
    return card;
}

}  // namespace

// The parent is taken from the manager's own object, so the boxes are its children. Running this
// twice for one manager would leave two sets of frames, with the registry pointing at the second.
void BuildRavenshotRewardBoxes(engine::Device& device, MessageBoxManager& boxes) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& parent = boxes.GetGameObject();

    engine::GameObject& rewardObject = BoxFrame(ui, parent, "RewardCenterBox");
    auto& reward = rewardObject.AddComponent<RewardCenterMessageBox>();
    reward.Animated = true;
    // Amount and waiting time are plain values on the component. The labels for value and message
    // are created without text, so these two numbers are the place to change the offer.
    reward.Reward = 100;
    reward.Hours = 4;
    ui.Label("Header", rewardObject, {0.0f, 260.0f}, {900.0f, 70.0f}, "REWARD CENTER");
    // The offer is a panel of its own, so its background, icon and texts move as one object. That
    // same object is what is added to AnimatedObjects.
    engine::GameObject& offer = ui.Rect("FreeMoney", rewardObject, {0.0f, 30.0f}, {600.0f, 300.0f}).GetGameObject();
    reward.FreeMoneyBackground = &offer.AddComponent<engine::ui::Image>();
    reward.FreeMoneyBackgroundSprites = {SolidSprite("offer", {80, 160, 80, 255}),
                                         SolidSprite("offer_waiting", {90, 90, 90, 255})};
    reward.FreeMoneyCurrencyIcon = &ui.Picture("CurrencyIcon", offer, {-80.0f, 60.0f}, {80.0f, 80.0f});
    reward.FreeMoneyValue = &ui.Label("Value", offer, {60.0f, 60.0f}, {200.0f, 80.0f});
    reward.FreeMoneyMessage = &ui.Label("Message", offer, {0.0f, -60.0f}, {560.0f, 70.0f});
    reward.AnimatedObjects.push_back(&offer);
    reward.GetMoneyButton = &ui.Button("GetMoneyButton", rewardObject, {-200.0f, -240.0f}, "TAKE");
    reward.CloseButton = &ui.Button("CloseButton", rewardObject, {200.0f, -240.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(Type::RewardCenter)] = &reward;

    engine::GameObject& questObject = BoxFrame(ui, parent, "QuestBox");
    auto& quest = questObject.AddComponent<QuestInfoMessageBox>();
    quest.Animated = true;
    ui.Label("Header", questObject, {0.0f, 270.0f}, {900.0f, 70.0f}, "QUESTS");
    // Cards are 440 wide, so centres at -240 and 240 span -460 to -20 and 20 to 460. That leaves a
    // gap of 40 between them and 40 to each side of the 1000 wide frame.
    quest.MainQuestItem = &BuildQuestCard(ui, questObject, "DailyQuest", -240.0f, quest, false);
    quest.FacebookQuestItem = &BuildQuestCard(ui, questObject, "SocialQuest", 240.0f, quest, true);
    // Both card pointers must be set by now, because they are dereferenced to get the objects.
    // Assigning replaces the whole list instead of adding to it.
    quest.AnimatedObjects = {&quest.MainQuestItem->GetGameObject(), &quest.FacebookQuestItem->GetGameObject()};
    quest.CloseButton = &ui.Button("CloseButton", questObject, {0.0f, -270.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(Type::QuestInfo)] = &quest;

    engine::GameObject& resultObject = BoxFrame(ui, parent, "TournamentResultBox");
    auto& result = resultObject.AddComponent<TournamentEndMessageBox>();
    result.Animated = true;
    result.HeaderText = &ui.Label("Header", resultObject, {0.0f, 240.0f}, {900.0f, 70.0f});
    result.Message = &ui.Label("Message", resultObject, {0.0f, 100.0f}, {900.0f, 140.0f});
    result.RewardValueText = &ui.Label("Reward", resultObject, {0.0f, -60.0f}, {400.0f, 80.0f});
    // The result box stores its button in OkButton, whereas the missed and welcome boxes below use
    // CloseButton for a button that also reads "OK".
    result.OkButton = &ui.Button("OkButton", resultObject, {0.0f, -240.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(Type::TournamentEnd)] = &result;

    engine::GameObject& missedObject = BoxFrame(ui, parent, "TournamentMissedBox");
    auto& missed = missedObject.AddComponent<TournamentEndNoParticipateMessageBox>();
    missed.Animated = true;
    // This message is fixed, so the label is not linked to any field of the box.
    ui.Label("Message", missedObject, {0.0f, 60.0f}, {900.0f, 200.0f},
             "The tournament has ended. Take part in the next one to win a reward.");
    missed.CloseButton = &ui.Button("CloseButton", missedObject, {0.0f, -240.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(Type::TournamentEndNoParticipate)] = &missed;

    engine::GameObject& welcomeObject = BoxFrame(ui, parent, "TournamentWelcomeBox");
    auto& welcome = welcomeObject.AddComponent<TournamentWelcomeMessageBox>();
    welcome.Animated = true;
    ui.Label("Header", welcomeObject, {0.0f, 240.0f}, {900.0f, 70.0f}, "TOURNAMENT");
    welcome.Message = &ui.Label("Message", welcomeObject, {0.0f, 40.0f}, {900.0f, 240.0f});
    welcome.CloseButton = &ui.Button("CloseButton", welcomeObject, {0.0f, -240.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(Type::TournamentWelcomeMessage)] = &welcome;
}

}  // namespace scenes
