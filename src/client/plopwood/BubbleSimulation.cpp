/*
 * Runs a bubble board without a screen by stepping its own device. The constructor sets up the
 * seed stream before the board, because the board looks the stream up on the device when it needs
 * a seed. After that the controller calls back into Board for level text, seeds and new balls, and
 * FixedUpdate advances the flight. Shoot and Swap act on the same launching and next balls that
 * those callbacks update.
 */
#include "client/plopwood/BubbleSimulation.h"

#include <utility>
#include <vector>

#include "client/plopwood/RandomSeed.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/random/Random.h"
#include "kits/bubble/BoardHooks.h"

namespace Plopwood {

// The kit's board on the device: flown in the device's fixed steps, its colours seeded from the
// player's stream.
class BubbleSimulation::Board : public engine::Behaviour, public kit::bubble::BoardHooks {
public:
    std::string levelText;
    int player = 0;
    std::unique_ptr<kit::bubble::BubbleGameController> controller;
    std::shared_ptr<kit::bubble::Ball> launching;
    std::shared_ptr<kit::bubble::Ball> next;

    void Begin() {
        controller = std::make_unique<kit::bubble::BubbleGameController>(*this, engine::Random::Of(GetDevice()));
        controller->Grid().LoadLevel(controller->currentLevel, false);
        controller->StartGame();
    }

    bool IsLocalBoard() const override { return true; }
    void ConsumeSeed() override {
        if (RandomSeed* stream = RandomSeed::instance(GetDevice())) stream->SetSeed(player);
    }
    void CreateBasketBall(const std::shared_ptr<kit::bubble::Ball>& ball, engine::Vec2, bool) override {
        // The waiting ball moves up before the new one takes its place: a first ball A becomes
        // next with nothing to launch, then a second ball B makes A launching and B next.
        if (kit::bubble::Exists(next.get())) launching = next;
        next = ball;
        controller->ChangeBoost(launching, next);
    }
    void ConnectBall(int, int) override {}
    void SetScore(int) override {}
    std::string LevelText(int) override { return levelText; }

protected:
    void FixedUpdate() override {
        // The controller is null until Begin has run.
        if (controller) controller->FixedStep(GetDevice().Time().DeltaTime());
    }
};

BubbleSimulation::BubbleSimulation(std::string levelText, std::int32_t gameSeed, int player) : _player(player) {
    engine::Device::Scope scope(_device);
    _stream = &_device.CreateObject("SeedStream")->AddComponent<RandomSeed>();
    // The stream's first frame initialises it from no record (seed 0); the game seed comes after.
    _device.Step();
    _stream->Initialize(gameSeed);
    _board = &_device.CreateObject("Board")->AddComponent<Board>();
    _board->levelText = std::move(levelText);
    _board->player = player;
    // Begin comes last, since LevelText and ConsumeSeed read the two fields set above.
    _board->Begin();
}

BubbleSimulation::~BubbleSimulation() = default;

kit::bubble::BubbleGameController& BubbleSimulation::Controller() { return *_board->controller; }

const std::shared_ptr<kit::bubble::Ball>& BubbleSimulation::Launching() const { return _board->launching; }

const std::shared_ptr<kit::bubble::Ball>& BubbleSimulation::Next() const { return _board->next; }

int BubbleSimulation::Score() const { return _board->controller->Score(); }

int BubbleSimulation::SeedsUsed() const { return _stream->Counter(_player); }

void BubbleSimulation::Step(int frames) {
    for (int i = 0; i < frames; ++i) _device.Step();
}

bool BubbleSimulation::Shoot(int row, int col, int maxFrames) {
    kit::bubble::Square* cell = Controller().Grid().GetSquare(row, col);
    // A copy of the pointer, because launching can move on to the next ball while this one flies,
    // and the loop must keep watching the ball that was fired.
    const std::shared_ptr<kit::bubble::Ball> fired = Launching();
    if (!cell || cell->Occupied() || !kit::bubble::Exists(fired.get()) || fired->InFlight()) return false;
    Controller().FollowPath(fired, {fired->position, cell->position}, cell);
    // Ends with the flight or after maxFrames, so a ball that does not land cannot hold the loop.
    for (int i = 0; i < maxFrames && fired->InFlight(); ++i) _device.Step();
    return !fired->InFlight();
}

void BubbleSimulation::Swap() {
    std::swap(_board->launching, _board->next);
    // The controller is told again, as in CreateBasketBall, because both balls changed roles.
    Controller().ChangeBoost(_board->launching, _board->next);
}

}  // namespace Plopwood
