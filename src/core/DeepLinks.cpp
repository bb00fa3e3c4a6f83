/*
 * Holds an opening link in shared storage, one copy for each handler kind, until a handler's
 * `Start` takes its copy out.
 */
#include "core/DeepLinks.h"

#include "engine/base/Service.h"
#include "engine/platform/Platform.h"

namespace df {
namespace {

struct WaitingLinks {
  std::string forManager;
  std::string forReceiver;
};

}  // namespace

void DeliverDeepLink(const std::string& url) {
  // Replaces both copies, so a link not yet taken gives way to the newer one.
  Service<WaitingLinks>() = {url, url};
}

void DeepLinkManager::Start() {
  Instance = this;
  // Taking the link empties the slot, so a later start does not handle it again.
  OnDeepLinkURLOpened(std::exchange(Service<WaitingLinks>().forManager, {}));
}

void DeepLinkManager::OnDeepLinkURLOpened(std::string_view deepLinkUrl) {
  if (!deepLinkUrl.empty()) Log::Info("DeepLink: {}", deepLinkUrl);
}

void DeepLinkReceiver::Start() {
  if (const auto url = std::exchange(Service<WaitingLinks>().forReceiver, {}); !url.empty()) onDeeplink(url);
}

void DeepLinkReceiver::onDeeplink(std::string_view deeplink) {
  Log::Info("onDeeplink: {}", deeplink);
  if (deeplink.find(fmt::format("{}://{}", Scheme, UniquePath)) != std::string_view::npos)
    Platform::OpenLink(kPromotionLink);
}

}  // namespace df
