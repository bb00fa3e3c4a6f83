#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace df {

/// Logs the link that the game was opened with.
class DeepLinkManager : public Component {
 public:
  static constexpr std::string_view Scheme = "yorx";
  static constexpr std::string_view UniquePath = "callback/event/qv/";
  static inline Handle<DeepLinkManager> Instance;

  void OnDeepLinkURLOpened(std::string_view deepLinkUrl);

  void Start() override;
};

/// Answers the promotion link by handing over to our other app.
class DeepLinkReceiver : public Component {
 public:
  static constexpr std::string_view Scheme = "yorx";
  static constexpr std::string_view UniquePath = "qv_event";
  static constexpr char kPromotionLink[] = "qv://event_yorx_open";

  void onDeeplink(std::string_view deeplink);

  void Start() override;
};

/// Hands over the link that the game was opened with. The first handler of each kind to start receives it.
void DeliverDeepLink(const std::string& url);

}  // namespace df
