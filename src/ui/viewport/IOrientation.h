#pragma once

#include "ui/viewport/ViewportHandler.h"

// A layout part that re-lays itself for an orientation.
class IOrientation {
  public:
    virtual ~IOrientation() = default;
    virtual void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) = 0;
};
