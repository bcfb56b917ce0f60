/*
 * Poses the round's target, loads its picture and scoring data, moves it along a path and turns a
 * hit point into a score. Control arrives over the event bus: InitTarget poses the target and
 * chooses its path, PlayerInitiating starts the movement, and Shoot or an accepted OnShot stops
 * it. InitTarget has to come before PlayerInitiating, because it sets the movement flag and path
 * that the latter reads. The target object, flag, distance and scoring data are kept per device,
 * so the static methods reach them without a controller.
 */
#include "client/ravenshot/app/TargetController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/ResourceJson.h"
#include "engine/Waits.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"

namespace {
// Outlives a single controller: Init clears the movement flag and the target, while the object
// reference, distance, colour map and points carry over. With no target set, GetScoreForPoint
// returns 0.
struct State {
    engine::Ref<engine::GameObject> object;
    bool moving = false;
    float distance = 0;
    std::optional<Target> target;
    engine::Texture colorMap;
    std::unordered_map<std::uint32_t, float> points;
};
State& S() { return engine::DeviceLocal<State>::Get(); }

bool Finite(float f) { return std::isfinite(f); }

engine::SpriteRenderer* PictureOf(engine::GameObject* target) {
    return target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

// A file that does not load gives nullopt with no message from here. A missing field or a wrong
// type throws, which is caught, logged and also turned into nullopt.
std::optional<Target> Target::Load(const engine::Resources& resources, std::int32_t id) {
    const std::string path = "Targets/" + std::to_string(id) + "/target";
    const auto json = engine::LoadJson(resources, path);
    if (!json) return std::nullopt;
    try {
        Target t;
        t.ID = json->at("id").get<std::int32_t>();
        t.ColorMapPath = json->at("colorMapPath").get<std::string>();
        t.ConfigPath = json->at("configPath").get<std::string>();
        const auto& eye = json->at("bullsEye");
        t.bullsEye = {eye.at(0).get<float>(), eye.at(1).get<float>()};
        return t;
    } catch (const std::exception& e) {
        resources.Logger().Error("target " + path + " is broken: " + e.what());
        return std::nullopt;
    }
}

engine::GameObject* TargetController::TargetGO() { return S().object.Get(); }
void TargetController::SetTargetGO(engine::GameObject* target) { S().object = target; }
bool TargetController::IsMovingTarget() { return S().moving; }
void TargetController::SetIsMovingTarget(bool moving) { S().moving = moving; }
float TargetController::DistanceToTarget() { return S().distance; }
engine::SpriteRenderer* TargetController::Picture() { return PictureOf(TargetGO()); }

void TargetController::SetColour(engine::Color colour) {
    if (engine::SpriteRenderer* picture = Picture()) picture->SetColor(colour);
}
const Target* TargetController::CurrentTarget() { return S().target ? &*S().target : nullptr; }

// The centre, colour map and points describe one target and are replaced together, so one target's
// colours are not looked up in another's points.
void TargetController::SetScoring(const Target& target, engine::Texture colorMap,
                                  std::unordered_map<std::uint32_t, float> points) {
    S().target = target;
    S().colorMap = std::move(colorMap);
    S().points = std::move(points);
}

// In an entry the id attribute holds the score and the value child the colour: id 9 with value
// FF0000 gives that colour 9 points. One bad entry rejects the whole table, and error may be null.
std::optional<std::unordered_map<std::uint32_t, float>> TargetController::ReadPointsTable(const std::string& xml,
                                                                                          std::string* error) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) {
        if (error) *error = "not XML";
        return std::nullopt;
    }
    const pugi::xml_node table = doc.child("pointsTable");
    if (!table) {
        if (error) *error = "no pointsTable";
        return std::nullopt;
    }
    std::unordered_map<std::uint32_t, float> points;
    for (const pugi::xml_node entry : table.children()) {
        // Text and other nodes that are not elements are passed over instead of failing as entries
        // without points.
        if (entry.type() != pugi::node_element) continue;
        const std::string hex = entry.child("value").text().as_string();
        const pugi::xml_attribute id = entry.attribute("id");
        const char* text = id.value();
        char* end = nullptr;
        const float value = std::strtof(text, &end);
        // strtof leaves end at the first character it did not use: "9.5" is read to its end, "9x"
        // stops at the x, and an empty or absent id leaves end at the start.
        if (end == text || *end != '\0') {
            if (error) *error = "an entry's points are not a number";
            return std::nullopt;
        }
        // The finite test is still needed here, because strtof accepts "inf" and "nan" as numbers.
        if (hex.size() < 6 || !id || !Finite(value)) {
            if (error) *error = "an entry lacks its points or its colour";
            return std::nullopt;
        }
        const engine::Color c = CommonUtils::HexToColor(hex);
        // Stored under the same Key that GetScoreForPoint applies to a map pixel, so colours match
        // exactly or not at all. A colour listed twice keeps the later value.
        points[Key(CommonUtils::ConvertColorToColor32(c))] = value;
    }
    return points;
}

// u and v are fractions of the colour map's width and height. On a map 256 pixels wide, 0.5 reads
// column 128, while 1 gives 256 and is clamped to 255.
float TargetController::GetScoreForPoint(float u, float v) {
    const State& s = S();
    const int w = s.colorMap.Width();
    const int h = s.colorMap.Height();
    // NaN and infinity have to be turned away before the casts below, since converting them to int
    // is undefined.
    if (w <= 0 || h <= 0 || !Finite(u) || !Finite(v) || !s.target) return 0;
    // u or v of 1 (the box's edge) reads the last pixel, not the next picture over.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(h)), 0, h - 1);
    const auto known = [&](int px, int py) { return s.points.find(Key(s.colorMap.GetPixel(px, py))); };
    auto found = known(x, y);
    if (found == s.points.end()) {
        // A colour missing from the table, such as a blend where two rings meet, takes the first
        // known colour nearby, searching row by row from two rows before to two rows after.
        for (int row = y - 2; row <= y + 2 && found == s.points.end(); ++row) {
            for (int col = x - 2; col <= x + 2; ++col) {
                // The pixel's own row and column are left out. For a pixel at (10, 10) the search
                // tries (8, 8), (9, 8), (11, 8), (12, 8) and then row 9.
                if (col <= 0 || row <= 0 || col == x || row == y || col >= w || row >= h) continue;
                found = known(col, row);
                if (found != s.points.end()) break;
            }
        }
    }
    if (found == s.points.end()) return 0;
    const MatchInformation* match = MatchInformation::Instance();
    // The additional round scores by distance from the centre instead of by ring. With the centre
    // at (0.5, 0.5), a hit at (0.53, 0.54) is 0.05 away and scores 9.5. The point must still have
    // found a known colour to get this far.
    if (match && match->AdditionalRound) {
        const float du = u - s.target->bullsEye.x;
        const float dv = v - s.target->bullsEye.y;
        return 10.0f - 10.0f * std::sqrt(du * du + dv * dv);
    }
    // Regular rounds give whole points: a table value of 9.5 scores 9.
    return std::trunc(found->second);
}

engine::Task TargetController::Init(std::any) {
    // An object set beforehand is kept; the tag search is only the fallback.
    if (!TargetGO()) SetTargetGO(engine::GameObject::FindWithTag("Target"));
    Observer::Subscribe(GameEvent::InitTarget, {this, 0}, [this](const realtime::Value&) { InitTarget(); });
    Observer::Subscribe(GameEvent::PlayerInitiating, {this, 0}, [this](const realtime::Value& v) {
        if (const auto* id = v.TryGet<std::int32_t>()) OnPlayerChanged(*id);
    });
    Observer::Subscribe(GameEvent::Shoot, {this, 0}, [this](const realtime::Value& v) { SyncTargetPos(v); });
    // A shot that MatchController did not accept leaves the target moving.
    Observer::Subscribe(GameEvent::OnShot, {this, 0}, [this](const realtime::Value&) {
        if (MatchController::ShotAccepted()) OnShot();
    });
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0}, [this](const realtime::Value&) { OnMatchFinished(); });
    S().moving = false;
    // InitTarget skips loading when the id is unchanged. Clearing the target makes the first round
    // load its picture, box and points even if the last match ended on the same id.
    S().target.reset();
    if (Wood) Wood->SetActive(true);
    SetColour(StandingColour);
    MatchInformation* match = MatchInformation::Instance();
    _practice = match && match->GameMode && match->GameMode->GetModeType() == ModeType::Practice;
    if (_practice) {
        // Gives iron sights 30, 45, 60, 75 and 90, Marksman 150 to 250 in steps of 25, and
        // Ravenshot 450 to 650 in steps of 50.
        for (int i = 0; i < 5; ++i) {
            const auto f = static_cast<float>(i);
            switch (match->Level.UsedAimType) {
                case AimType::IronSight:
                    _overrideDistances[i] = 30 + 15 * f;
                    break;
                case AimType::Marksman:
                    _overrideDistances[i] = 150 + 25 * f;
                    break;
                case AimType::Ravenshot:
                    _overrideDistances[i] = 450 + 50 * f;
                    break;
            }
        }
    }
    co_await engine::NextFrame();
}

// The handlers capture this object, so they must be gone from the bus before it is.
void TargetController::OnDestroy() { Observer::Unsubscribe({this, 0}); }

// Round distances are measured from the camera. With the camera at z -10, a distance of 50 puts
// the target at z 40. Without a main camera the offset is 0.
float TargetController::CameraDepth() const {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? std::fabs(camera->GetGameObject().GetTransform().Position().z) : 0.0f;
}

void TargetController::InitTarget() {
    MatchInformation* match = MatchInformation::Instance();
    engine::GameObject* target = TargetGO();
    if (match == nullptr || !match->GameMode || target == nullptr) return;
    const BaseMode& mode = *match->GameMode;
    const int r = MatchController::CurrentRound();
    // Whatever the mode throws for this round is logged and ends the method before the movement
    // flag and the target are changed.
    try {
        // The additional round keeps the distance of the round before it.
        if (!match->AdditionalRound) {
            // Practice rounds past the list keep its last distance.
            S().distance = _practice ? _overrideDistances[std::clamp(r, 0, 4)] : mode.GetDistanceForRound(r);
        }
        const engine::Vec2 p = mode.GetTargetPositionForRound(r);
        engine::Transform& t = target->GetTransform();
        t.SetPosition({p.x, p.y, S().distance - CameraDepth()});
        t.SetEulerAngles(mode.GetTargetRotationEulerForRound(r));
        engine::Vec3 scale = mode.GetTargetScaleForRound(r);
        // A scale shorter than about 0.00001 is taken as not set and becomes one, as the target
        // would otherwise shrink to nothing.
        if (engine::Vec3::Dot(scale, scale) < 1e-10f) scale = engine::Vec3::One();
        t.SetLocalScale(scale);
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("the target could not be posed: ") + e.what());
        return;
    }
    // Each round starts as standing; only the branches below that find a path turn the movement on
    // again.
    S().moving = false;
    if (_moving.Running()) StopTask(_moving);

    std::int32_t id = 0;
    const MultiplayerLevel& level = match->Level;
    if (mode.IsSingleplayerTask) {
        if (!level.Targets.empty()) id = level.Targets[0];
        // A task that counts shots has one path per round, and rounds past the list keep the last:
        // with CurveIDs {3, 7}, round 5 moves on 7.
        if (level.MovingTarget && level.Time <= 0 && !level.CurveIDs.empty()) {
            S().moving = true;
            _moveCurveID =
                level.CurveIDs[static_cast<std::size_t>(std::clamp(r, 0, static_cast<int>(level.CurveIDs.size()) - 1))];
            TargetMoveSpeed = level.TargetMoveSpeed;
        } else if (level.MovingTarget && level.Time > 0) {
            SetColour(StandingColour);
            S().moving = true;
            _moveCurveID = level.CurveID;
            TargetMoveSpeed = level.TargetMoveSpeed;
        } else if (Wood) {
            Wood->SetActive(true);
        }
    } else {
        // A round before every change entry plays the first target.
        if (!level.Targets.empty()) id = level.Targets[0];
        // The last entry that matches wins, so the change rounds need to be in rising order. With
        // Targets {4, 6} and changes {0, 3}, rounds 0 to 2 play 4 and later ones play 6.
        for (std::size_t k = 0; k < level.TargetChangeMoves.size() && k < level.Targets.size(); ++k) {
            if (r >= level.TargetChangeMoves[k]) id = level.Targets[k];
        }
        // MovingTargetRounds and CurveIDs run in parallel: with {1, 4} and {2, 9}, round 4 is at
        // index 1 and moves on path 9. A listed round with no path at its index stands still.
        const auto moving = std::find(level.MovingTargetRounds.begin(), level.MovingTargetRounds.end(), r);
        const auto i = static_cast<std::size_t>(moving - level.MovingTargetRounds.begin());
        if (moving != level.MovingTargetRounds.end() && i < level.CurveIDs.size()) {
            S().moving = true;
            _moveCurveID = level.CurveIDs[i];
        } else {
            if (Wood) Wood->SetActive(true);
            SetColour(StandingColour);
        }
    }
    // The same target stays loaded, and TargetInited is not sent again for it.
    if (S().target && S().target->ID == id) return;
    if (LoadTarget(id)) Observer::DispatchGameEvent(GameEvent::TargetInited, true);
}

// Reads and decodes everything before touching the scene, so a failure leaves the former picture,
// box and scoring as they were.
bool TargetController::LoadTarget(std::int32_t id) {
    const engine::Resources& resources = GetDevice().Resources();
    std::optional<Target> target = Target::Load(resources, id);
    if (!target) {
        GetDevice().Log().Error("target " + std::to_string(id) + " is missing");
        return false;
    }
    std::string error;
    const auto picture = resources.LoadBytes("Textures/Targets/" + std::to_string(target->ID) + "/texture");
    const auto map = resources.LoadBytes("Textures/Targets/" + target->ColorMapPath);
    std::optional<engine::Texture> pictureTexture = picture ? engine::Texture::Decode(*picture, &error) : std::nullopt;
    std::optional<engine::Texture> mapTexture = map ? engine::Texture::Decode(*map, &error) : std::nullopt;
    const auto xml = resources.LoadText(target->ConfigPath);
    auto points = xml ? ReadPointsTable(*xml, &error) : std::nullopt;
    if (!pictureTexture || !mapTexture || !points) {
        GetDevice().Log().Error("target " + std::to_string(id) + " cannot be shown: " +
                                (error.empty() ? std::string("a picture or its points are missing") : error));
        return false;
    }
    mapTexture->wrapMode = engine::TextureWrap::Clamp;
    // The box takes the picture's size at PixelsPerUnit.
    engine::GameObject* object = TargetGO();
    // The old box goes at once, so that the target is not left with two boxes of different sizes.
    if (auto* old = object->GetComponent<engine::BoxCollider>()) GetDevice().DestroyImmediate(old);
    object->AddComponent<engine::BoxCollider>(engine::Vec3{static_cast<float>(pictureTexture->Width()) / PixelsPerUnit,
                                                           static_cast<float>(pictureTexture->Height()) / PixelsPerUnit,
                                                           0.01f});
    // The picture drawn where the box is: the whole picture, its pivot at the centre.
    engine::SpriteRenderer* drawn = PictureOf(object);
    // A renderer that is already there keeps its colour, which InitTarget may have set for this
    // round; only a new one needs the standing colour.
    if (drawn == nullptr) {
        drawn = &object->AddComponent<engine::SpriteRenderer>();
        drawn->SetColor(StandingColour);
    }
    // The picture is moved away here, so its width and height must be read before this point.
    drawn->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*pictureTexture)),
                                                 "target " + std::to_string(target->ID)));
    drawn->SetPixelsPerUnit(PixelsPerUnit);
    SetScoring(*target, std::move(*mapTexture), std::move(*points));
    return true;
}

// Matches the child's name with the id in plain decimal: id 7 finds "7" but not "07". A matching
// child without a Spline gives nullptr as well.
engine::Spline* TargetController::FindCurve(std::int32_t id) const {
    if (!CurvesContainer) return nullptr;
    for (engine::GameObject* child : CurvesContainer->Children()) {
        if (child->Name() == std::to_string(id)) return child->GetComponent<engine::Spline>();
    }
    return nullptr;
}

// Online, both devices show the path, but only the one whose local actor has the turn moves the
// target. Offline it moves for either player.
void TargetController::OnPlayerChanged(std::int32_t id) {
    if (_moveCurve) _moveCurve->SetActive(false);
    if (MainSceneManager::Online()) {
        if (S().moving) _moving = StartTask(MoveTarget(id == MatchRoom::LocalActor()));
    } else if (S().moving) {
        _moving = StartTask(MoveTarget(true));
    }
}

engine::Task TargetController::MoveTarget(bool shouldMove) {
    engine::Spline* curve = FindCurve(_moveCurveID);
    MatchInformation* match = MatchInformation::Instance();
    engine::GameObject* target = TargetGO();
    if (curve == nullptr || match == nullptr || target == nullptr) co_return;
    _moveCurve = &curve->GetGameObject();
    const engine::Vec2 p = match->GameMode->GetTargetPositionForRound(MatchController::CurrentRound());
    const float depth = S().distance - CameraDepth();
    // The path lies 1.5 units farther away than the target, so the target passes in front of it.
    curve->GetGameObject().GetTransform().SetPosition({p.x, p.y, depth + 1.5f});
    curve->GetGameObject().SetActive(true);
    if (Wood) Wood->SetActive(false);
    SetColour(MovingColour);
    // The waiting device stops here, with the path and moving colour shown and the target still.
    if (!shouldMove) co_return;
    float ratio = 0;
    float direction = 1;
    // Has no end of its own; InitTarget, SyncTargetPos or OnShot stops the task.
    for (;;) {
        const engine::Vec3 at = curve->PositionAtRatio(ratio, engine::Space::World);
        // Only x and y come from the path; the fixed depth keeps the target at the round's
        // distance.
        target->GetTransform().SetPosition({at.x, at.y, depth});
        // Scaled by frame time, so the pace does not depend on the frame rate: a speed of 0.05
        // takes 20 seconds from one end to the other.
        ratio += direction * TargetMoveSpeed * GetDevice().Time().DeltaTime();
        // A closed path starts over at 0, while an open one turns round at each end.
        if (curve->Closed()) {
            if (ratio >= 1) ratio = 0;
        } else if (ratio >= 1) {
            ratio = 1;
            direction = -1;
        } else if (ratio <= 0) {
            ratio = 0;
            direction = 1;
        }
        co_await engine::EndOfFrame{};
    }
}

// Puts the target where the message says it stood for the shot. Only the second part is used, and
// it must hold exactly three floats; other content is ignored.
void TargetController::SyncTargetPos(const realtime::Value& content) {
    if (!MainSceneManager::Online() || TargetGO() == nullptr) return;
    const auto* parts = content.TryGet<realtime::Array>();
    const auto* position = parts && parts->size() == 2 ? (*parts)[1].TryGet<realtime::FloatArray>() : nullptr;
    if (position == nullptr || position->size() != 3) return;
    // Stopped before the position is set, or the next frame of the movement would overwrite it.
    if (_moving.Running()) StopTask(_moving);
    TargetGO()->GetTransform().SetPosition({(*position)[0], (*position)[1], (*position)[2]});
}

void TargetController::OnShot() {
    // With the flag cleared, a later PlayerInitiating does not start the movement again until
    // InitTarget has set it.
    S().moving = false;
    if (_moving.Running()) StopTask(_moving);
}

void TargetController::OnMatchFinished() {
    MatchInformation* match = MatchInformation::Instance();
    // Single-player modes keep the target in view after the match; in the others it is hidden
    // together with the path.
    if (!match || !match->GameMode || match->GameMode->IsSinglePlayer) return;
    if (_moveCurve) _moveCurve->SetActive(false);
    if (TargetGO()) TargetGO()->SetActive(false);
}
