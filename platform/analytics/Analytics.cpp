/*
 * Turns typed calls into an operation name and a JSON argument list for the one installed sink.
 * The DC methods go through Analytics::report, which does nothing until setSink has installed a
 * sink. Arguments carry no names, so their order in each call is the record's format.
 */
#include "platform/analytics/Analytics.h"

namespace {
// A static inside a function is built on first use, so it is ready even for a call made while
// other globals are still being built.
std::unique_ptr<AnalyticsSink>& installed() {
    static std::unique_ptr<AnalyticsSink> s;
    return s;
}
} // namespace

namespace Analytics {
void setSink(std::unique_ptr<AnalyticsSink> s) {
    // Destroys the sink held before, so a pointer taken from sink() must not be kept across this
    // call.
    installed() = std::move(s);
}
AnalyticsSink* sink() {
    return installed().get();
}
void report(const std::string& operation, nlohmann::json arguments) {
    if (installed())
        installed()->record(operation, arguments);
}
} // namespace Analytics

void DCLevels::begin(const std::string& level) {
    Analytics::report("DCLevels::begin", {level});
}
void DCLevels::complete(const std::string& level) {
    Analytics::report("DCLevels::complete", {level});
}
void DCLevels::fail(const std::string& level, const std::string& reason) {
    // Two strings make an array, [level, reason]; the JSON library makes an object only of
    // elements that are themselves name and value pairs.
    Analytics::report("DCLevels::fail", {level, reason});
}

void DCCoin::gain(const std::string& reason, const std::string& coinType, int amount, int total) {
    Analytics::report("DCCoin::gain", {reason, coinType, amount, total});
}
void DCCoin::lost(const std::string& reason, const std::string& coinType, int amount, int total) {
    Analytics::report("DCCoin::lost", {reason, coinType, amount, total});
}

void DCItem::get(const std::string& itemId, const std::string& itemType, int count,
                 const std::string& reason) {
    Analytics::report("DCItem::get", {itemId, itemType, count, reason});
}
void DCItem::buy(const std::string& itemId, const std::string& itemType, int count, int price,
                 const std::string& currencyType, const std::string& place) {
    Analytics::report("DCItem::buy", {itemId, itemType, count, price, currencyType, place});
}
void DCItem::consume(const std::string& itemId, const std::string& itemType, int count,
                     const std::string& reason) {
    Analytics::report("DCItem::consume", {itemId, itemType, count, reason});
}

void DCAccount::setLevel(int level) {
    Analytics::report("DCAccount::setLevel", {level});
}
