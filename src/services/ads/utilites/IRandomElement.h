#pragma once

namespace Services::Ads::Utilites {

// An element of a weighted list: its weight in a random draw.
class IRandomElement {
  public:
    virtual ~IRandomElement() = default;
    virtual float GetProbability() const = 0;
};

}  // namespace Services::Ads::Utilites
