#include "client/ui/cashier/TransacrionHistoryItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void TransacrionHistoryItem::Initiate(const TransactionHistory& row) {
    auto set = [](const engine::Ref<engine::ui::Text>& text, const std::string& value) {
        if (text) text->SetText(value);
    };
    set(_dataRequested, row.DateTimeRequested.value_or(""));
    set(_dateHended, row.DateTimeHandled.value_or(""));
    set(_transactionState, row.Succeeded ? "Yes" : "No");
    if (_transactionStateImage) _transactionStateImage->SetColor(GetByeSucceeded(row.Succeeded));
    set(_id, row.Id.value_or(""));
    set(_type, row.Type);
    set(_paymentMethod, row.PaymentMethod.value_or(""));
    set(Amount, row.Amount.value_or(""));
    set(_comments, row.Comment.value_or(""));
}

engine::Color TransacrionHistoryItem::GetByeSucceeded(bool succeeded) {
    return succeeded ? engine::Color{1.0f, 0.0588f, 0.4862745f, 1.0f}
                     : engine::Color{0.2862745f, 0.7137255f, 0.4588235f, 1.0f};
}
