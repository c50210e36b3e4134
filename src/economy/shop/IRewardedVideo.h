#pragma once

#include <functional>
#include <string>

// What the coin store needs of the ads manager: show a rewarded video and answer once, either
// onShow(watched) or onFail(reason). The scene fills it with the ads manager.
class IRewardedVideo {
  public:
    virtual ~IRewardedVideo() = default;
    virtual void ShowRewardedVideo(std::function<void(bool)> onShow,
                                   std::function<void(std::string)> onFail) = 0;
};
