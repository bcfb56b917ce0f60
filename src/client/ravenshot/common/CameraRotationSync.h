#pragma once

#include "client/ravenshot/common/ViewStream.h"
#include "engine/Behaviour.h"
#include "engine/Quaternion.h"

// Streams the camera's rotation from the view's owner to the other client, which snaps to the
// first value and then turns toward each new one no faster than it moved, eased each frame.
class CameraRotationSync : public engine::Behaviour, public IViewStreamed {
public:
    // Network ticks per second.
    float SerializationRate = 10.0f;
    // Whether the view belongs to this client.
    bool IsMine = false;

    void OnSerializeView(ViewStream& stream) override;
    void SetIsMine(bool mine) override { IsMine = mine; }
    // What came from the last owner is no place to turn to: the next value is snapped to.
    void OnOwnerChanged() override {
        _firstTake = true;
        _angle = 0;
    }
    float Angle() const { return _angle; }
    engine::Quaternion Target() const { return _correctCamRotation; }

    // The angle in degrees between two rotations; 0 when they are (almost) the same.
    static float AngleBetween(engine::Quaternion a, engine::Quaternion b);
    // a turned toward b by at most maxDegrees.
    static engine::Quaternion RotateTowards(engine::Quaternion a, engine::Quaternion b, float maxDegrees);
    static engine::Quaternion Lerp(engine::Quaternion a, engine::Quaternion b, float t);

protected:
    void OnEnable() override { _firstTake = true; }
    void Update() override;

private:
    engine::Quaternion _correctCamRotation;
    float _angle = 0;
    bool _firstTake = true;
};
