#pragma once

#include "engine/Behaviour.h"
#include "engine/Ray.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

class Device;

// A view of the world from its object's position, looking along the object's forward (+z) with
// the object's up as the screen's up (the object's scale plays no part). Orthographic views show
// OrthographicSize world units from the centre to the top edge; perspective ones FieldOfView
// degrees from the bottom edge to the top. Screen points are pixels from the lower left corner of
// what it draws to: its target size when set (a picture), else its device's screen; their z is
// the distance in front of the camera. Nothing is drawn: this is the geometry games and renderers
// read.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The device's main camera: the first enabled camera, in creation order, on an active object
    // tagged kMainCameraTag; null when there is none.
    static Camera* Main();
    static Camera* MainOf(Device& device);

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    float OrthographicSize() const { return _orthographicSize; }
    // Sizes that are not positive and finite are refused (logged, false).
    bool SetOrthographicSize(float size);
    float FieldOfView() const { return _fieldOfView; }
    // Refused (logged, false) outside (0, 180) degrees.
    bool SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    // Refused (logged, false) unless 0 < near < far, both finite.
    bool SetClipPlanes(float nearPlane, float farPlane);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Draws to a picture of this size instead of the screen; sizes below 1 are refused (false).
    bool SetTargetSize(int width, int height);
    void ClearTargetSize() { _targetWidth = _targetHeight = 0; }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the near plane through the screen point (orthographic: along the forward axis).
    Ray ScreenPointToRay(Vec2 screen) const;
    // Fractions of the view, (0, 0) at the lower left and (1, 1) at the upper right; z as above.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

private:
    // Half extents of the view at distance depth, in world units.
    Vec2 HalfExtent(float depth) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _targetWidth = 0;
    int _targetHeight = 0;
};

}  // namespace engine
