#pragma once

#include <any>

#include "client/ravenshot/service/NetworkingEvent.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"
#include "realtime/Value.h"

// The match scene's start: initialises the scene's controllers in order, then the two-player
// ready handshake or the offline start; and the scene's leave operations.
class MainSceneManager : public engine::Behaviour {
public:
    static MainSceneManager* Instance();
    // The match is played over the room.
    static bool Online();
    static void SetOnline(bool online);
    // A match is in progress.
    static bool Playing();
    static void SetPlaying(bool playing);

    // The computer opponent's difficulty for a player level.
    static float Difficulty(int level);

    void LeaveRoom();
    void InstantNewGame(bool nextCareerTask);

    void OnMatchFinished(const realtime::Value& args);
    void OnDisconnect(RequestType requestType, const NetArg& args);
    bool Started() const { return _started; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task Init();
    bool _started = false;
};
