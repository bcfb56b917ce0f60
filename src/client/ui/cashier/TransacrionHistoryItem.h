#pragma once

#include "client/services/TransactionHistory.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One row of the transaction history.
class TransacrionHistoryItem : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> _dataRequested;
    engine::Ref<engine::ui::Text> _dateHended;
    engine::Ref<engine::ui::Text> _transactionState;
    engine::Ref<engine::ui::Text> _id;
    engine::Ref<engine::ui::Text> _type;
    engine::Ref<engine::ui::Text> _paymentMethod;
    engine::Ref<engine::ui::Text> Amount;
    engine::Ref<engine::ui::Text> _comments;
    engine::Ref<engine::ui::Image> _transactionStateImage;

    void Initiate(const TransactionHistory& row);
    static engine::Color GetByeSucceeded(bool succeeded);
};
