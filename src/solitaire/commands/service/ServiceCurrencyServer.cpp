/*
 * Forwards the wallet's purchase steps to the REST client and turns its two reply callbacks into
 * one completion. Opening a transaction yields an id, which the caller hands back when it posts
 * the purchase or cancels. The wallet upload goes through SolitaireCommandsService instead and
 * reports nothing back.
 */
#include "solitaire/commands/service/ServiceCurrencyServer.h"

#include "core/service/QuorvaneService.h"
#include "solitaire/commands/SolitaireCommandsService.h"
#include "solitaire/model/SolitaireModel.h"
#include "solitaire/services/SolitaireService.h"

namespace quor::solitaire {

namespace {
// The server answers a new transaction with its id as a bare number, which may arrive decoded.
std::optional<std::string> transactionIdOf(const serial::Value& reply)
{
    if (reply.isString() && !reply.asString().empty()) {
        return reply.asString();
    }
    if (reply.isNumber()) {
        return reply.toText();
    }
    return std::nullopt;
}

// The reply's body is ignored: arriving on the success path is the whole answer. The completion is
// captured by value, so it outlives the call that made the request, and it may be empty.
core::QuorvaneService::ReplyFn succeeded(const CurrencyServer::Posted& done)
{
    return [done](const serial::Value&) {
        if (done) {
            done(true);
        }
    };
}

core::QuorvaneService::ReplyFn failed(const CurrencyServer::Posted& done)
{
    return [done](const serial::Value&) {
        if (done) {
            done(false);
        }
    };
}
} // namespace

void ServiceCurrencyServer::postInitiateTransaction(TransactionOpened done)
{
    SolitaireService::request()->postInitiateTransaction(
        [done](const serial::Value& reply) {
            if (done) {
                // A successful reply without a readable id gives nothing, just as a failed request
                // does, so the caller has one case to handle.
                done(transactionIdOf(core::QuorvaneService::parseResponse(reply)));
            }
        },
        [done](const serial::Value&) {
            if (done) {
                done(std::nullopt);
            }
        });
}

void ServiceCurrencyServer::postPurchaseTransaction(
    const std::optional<std::string>& receipt, const std::optional<std::string>& transactionId, Posted done)
{
    // A missing receipt is sent as an explicit null, which keeps it distinct from an empty string.
    const serial::Value data = receipt ? serial::Value(*receipt) : serial::Value(nullptr);
    SolitaireService::request()->postPurchaseTransaction(data, succeeded(done), failed(done), {}, transactionId);
}

void ServiceCurrencyServer::postCancelTransaction(const std::optional<std::string>& transactionId, Posted done)
{
    SolitaireService::request()->postCancelTransaction(succeeded(done), failed(done), transactionId);
}

void ServiceCurrencyServer::postCurrency()
{
    SolitaireCommandsService::postCurrency(SolitaireModel::currency()->blob, {});
}

} // namespace quor::solitaire
