#pragma once
// The reports the screens make about currency, items, stages and the player's level. Each forwards to
// the installed sink; with none installed, reports are dropped.

#include "platform/analytics/AnalyticsSink.h"

#include <memory>
#include <string>

namespace Analytics {
void setSink(std::unique_ptr<AnalyticsSink> sink);
AnalyticsSink* sink();
void report(const std::string& operation, nlohmann::json arguments);
} // namespace Analytics

struct DCLevels {
    static void begin(const std::string& level);
    static void complete(const std::string& level);
    static void fail(const std::string& level, const std::string& reason);
};

struct DCCoin {
    static void gain(const std::string& reason, const std::string& coinType, int amount, int total);
    static void lost(const std::string& reason, const std::string& coinType, int amount, int total);
};

struct DCItem {
    static void get(const std::string& itemId, const std::string& itemType, int count,
                    const std::string& reason);
    static void buy(const std::string& itemId, const std::string& itemType, int count, int price,
                    const std::string& currencyType, const std::string& place);
    static void consume(const std::string& itemId, const std::string& itemType, int count,
                        const std::string& reason);
};

struct DCAccount {
    static void setLevel(int level);
};
