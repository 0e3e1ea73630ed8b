#include "platform/net/Network.h"

#include <QNetworkInformation>

namespace {
std::function<bool()>& Override()
{
    static std::function<bool()> answer;
    return answer;
}
} // namespace

namespace Network {

bool IsConnected()
{
    if (Override()) return Override()();
    if (!QNetworkInformation::instance()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info) return true;
    const auto reach = info->reachability();
    return reach != QNetworkInformation::Reachability::Disconnected;
}

void SetConnectedForTesting(std::function<bool()> answer) { Override() = std::move(answer); }

} // namespace Network
