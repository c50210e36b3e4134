/*
 * Works out how much of the world the camera shows in the current orientation and where the
 * screen's nine points lie, then announces it. Start, a new units size and outside callers all go
 * through ComputeNewResolution, which reads ScreenHelper's static ratios, so these must be filled
 * first. Sizes and points are stored before the event is raised, so listeners can read them.
 */
#include "ui/viewport/ViewportHandler.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "ui/viewport/ScreenHelper.h"

using engine::Vec3;

ViewportHandler::~ViewportHandler() {
    // Another handler may have claimed the instance since, and its claim must survive the end of
    // this one.
    if (s_instance == this)
        s_instance = nullptr;
}

void ViewportHandler::ClaimInstance() {
    s_instance = this;
    camera = object().GetComponent<engine::Camera>();
}

void ViewportHandler::OnCreate() {
    ClaimInstance();
}

void ViewportHandler::OnEnable() {
    ClaimInstance();
}

void ViewportHandler::OnStart() {
    ComputeNewResolution();
}

void ViewportHandler::OnDestroy() {
    if (s_instance == this)
        s_instance = nullptr;
}

void ViewportHandler::UnitsSize(float value) {
    unitsSize = value;
    ComputeNewResolution();
}

engine::Vec2 ViewportHandler::CanvasSize() const {
    return currentOrientation == OrientationEnum::Portrait ? portraitSize : landscapeSize;
}

float ViewportHandler::GetAspectRatio() const {
    return currentOrientation == OrientationEnum::Portrait ? ScreenHelper::portraitAR
                                                           : ScreenHelper::landscapeAR;
}

void ViewportHandler::ComputeNewResolution() {
    const float aspect = GetAspectRatio();
    if (aspect == 0) {
        engine::Log::Error("aspect ratio = 0");
        return;
    }
    // Past the widest shape, the view is computed for that shape across the short side.
    const bool portrait = currentOrientation == OrientationEnum::Portrait;
    // Portrait aspect is short over long, so aspect * widestAspect < 1 means the same as long over
    // short exceeding widestAspect.
    const bool tooLong = widestAspect > 0 && (portrait ? aspect * widestAspect < 1 : aspect > widestAspect);
    float halfHeight = portrait ? unitsSize / portraitScale : (unitsSize / aspect) / landscapeScale;
    // With 10 units, scale 2 and a limit of 2, portrait aspect 0.4 gives 5 / 0.8 = 6.25. The width
    // is then 0.4 * 12.5 = 5, just what aspect 0.5 shows.
    if (tooLong)
        halfHeight = portrait ? unitsSize / portraitScale / (aspect * widestAspect)
                              : (unitsSize / widestAspect) / landscapeScale;
    // A zero scale or a broken screen fact would give the camera an infinite or negative size.
    if (!std::isfinite(halfHeight) || !(halfHeight > 0) || !std::isfinite(aspect)) {
        engine::Log::Error("[ViewportHandler] cannot size the view: units " + std::to_string(unitsSize) +
                           ", aspect " + std::to_string(aspect));
        return;
    }

    // A locked camera keeps its size, yet the extents and points below still follow the computed
    // view.
    if (!locked && camera)
        camera->orthographicSize = halfHeight;
    _height = 2 * halfHeight;
    _width = aspect * _height;

    const Vec3 c = camera ? camera->transform().position() : transform().position();
    const float left = c.x - _width / 2, right = c.x + _width / 2;
    const float bottom = c.y - _height / 2, top = c.y + _height / 2;
    _bl = {left, bottom, 0};
    _bc = {c.x, bottom, 0};
    _br = {right, bottom, 0};
    _ml = {left, c.y, 0};
    _mc = {c.x, c.y, 0};
    _mr = {right, c.y, 0};
    _tl = {left, top, 0};
    _tc = {c.x, top, 0};
    _tr = {right, top, 0};

    // Raised by each recompute that gets this far, even when the orientation is the same as
    // before.
    OnOrientationChange.Invoke(currentOrientation);

    // Restarting the wait makes several recomputes in one frame end in a single completion.
    StopRoutine(_completionRoutine);
    _completionRoutine = StartRoutine(RaiseCompletedNextFrame());
}

engine::Routine ViewportHandler::RaiseCompletedNextFrame() {
    co_await engine::NextFrame();
    // Cleared before the event, since a listener that recomputes would otherwise make
    // ComputeNewResolution stop the routine that is calling it.
    _completionRoutine = {};
    OnOrientationChangeCompleted.Invoke(currentOrientation);
}

const char* ToString(ViewportHandler::OrientationEnum orientation) {
    return orientation == ViewportHandler::OrientationEnum::Landscape ? "Landscape" : "Portrait";
}
