#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
}

// Decides, once per orientation change, how much of the table the camera shows and where the nine edge
// and centre points of the screen lie in world units, and tells the layout that the orientation changed
// (at once) and that the change is complete (one frame later). Sits on the table camera's object.
class ViewportHandler : public engine::Component {
  public:
    enum class OrientationEnum { Landscape = 0, Portrait = 1 };
    using OnOrientationChangeDelegate = engine::Event<OrientationEnum>;

    // The viewport of the scene: set when the component is created and again whenever it is enabled.
    static ViewportHandler* Instance() { return s_instance; }

    OnOrientationChangeDelegate OnOrientationChange;
    OnOrientationChangeDelegate OnOrientationChangeCompleted;

    float unitsSize = 1;       // the table's design size in world units
    float portraitScale = 2;   // divisor of the camera size in portrait
    float landscapeScale = 2;  // divisor of the camera size in landscape
    OrientationEnum currentOrientation = OrientationEnum::Portrait;
    engine::Camera* camera = nullptr;  // the camera on the same object
    engine::Vec2 portraitSize{};       // the main UI layer's size in each orientation
    engine::Vec2 landscapeSize{};
    bool locked = false;  // when true the camera's size is left alone
    // The longest shape the table is laid out for (long side over short side; 0: no limit). On a
    // longer screen the rule above would crop the table across its short side, so the view keeps
    // what it shows at that shape across the short side and grows along the long one instead.
    float widestAspect = 0;

    ~ViewportHandler() override;

    float UnitsSize() const { return unitsSize; }
    // Stores the size and recomputes at once.
    void UnitsSize(float value);

    OrientationEnum CurrentOrientation() const { return currentOrientation; }
    // Only stores the orientation; ComputeNewResolution applies it.
    void CurrentOrientation(OrientationEnum value) { currentOrientation = value; }

    // The visible area in world units.
    float Width() const { return _width; }
    float Height() const { return _height; }

    engine::Vec3 BottomLeft() const { return _bl; }
    engine::Vec3 BottomCenter() const { return _bc; }
    engine::Vec3 BottomRight() const { return _br; }
    engine::Vec3 MiddleLeft() const { return _ml; }
    engine::Vec3 MiddleCenter() const { return _mc; }
    engine::Vec3 MiddleRight() const { return _mr; }
    engine::Vec3 TopLeft() const { return _tl; }
    engine::Vec3 TopCenter() const { return _tc; }
    engine::Vec3 TopRight() const { return _tr; }

    // The main UI layer's size in the current orientation.
    engine::Vec2 CanvasSize() const;
    // Width over height of the screen in the current orientation (0 while the screen facts are unknown).
    float GetAspectRatio() const;

    // Recomputes the visible area and the anchor points for currentOrientation, raises
    // OnOrientationChange at once and OnOrientationChangeCompleted one frame later. Recomputes within one
    // frame share a single completion.
    void ComputeNewResolution();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine RaiseCompletedNextFrame();
    void ClaimInstance();

    static inline ViewportHandler* s_instance = nullptr;

    engine::RoutineHandle _completionRoutine;
    float _width = 0;
    float _height = 0;
    engine::Vec3 _bl, _bc, _br, _ml, _mc, _mr, _tl, _tc, _tr;
};

// "Landscape" / "Portrait": the name analytics reports.
const char* ToString(ViewportHandler::OrientationEnum orientation);
