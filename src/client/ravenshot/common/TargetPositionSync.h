#pragma once

#include "client/ravenshot/common/ViewStream.h"
#include "engine/Behaviour.h"
#include "engine/Quaternion.h"
#include "engine/Vec3.h"

// Streams a moving target's position and rotation from the view's owner to the other client,
// which eases toward them.
class TargetPositionSync : public engine::Behaviour, public IViewStreamed {
public:
    bool IsMine = false;
    void OnSerializeView(ViewStream& stream) override;
    void SetIsMine(bool mine) override { IsMine = mine; }
    void OnOwnerChanged() override { _received = false; }

protected:
    void Update() override;

private:
    engine::Vec3 _correctPosition;
    engine::Quaternion _correctRotation;
    bool _received = false;
};
