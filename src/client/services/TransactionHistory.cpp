#include "client/services/TransactionHistory.h"

#include "client/services/DepositTransactionHistoryResponse.h"
#include "client/services/WithdrawTransactionHistoryResponse.h"

TransactionHistory::TransactionHistory(const DepositTransactionHistoryResponse& deposit)
    : Comment(deposit.Comment),
      Amount(deposit.Price.value_or("") + "/" + deposit.ChipsCount.value_or("")),
      Id(deposit.Id),
      DateTimeRequested(deposit.DateTimeRequested),
      Succeeded(deposit.Succeeded),
      DateTimeHandled(deposit.DateTimeHandled),
      Type("Deposit"),
      PaymentMethod(deposit.PaymentMethod) {}

TransactionHistory::TransactionHistory(const WithdrawTransactionHistoryResponse& withdrawal)
    : Comment(withdrawal.Comment),
      Amount(withdrawal.Amount),
      Id(withdrawal.Id),
      DateTimeRequested(withdrawal.DateTimeRequested),
      Succeeded(withdrawal.Succeeded),
      DateTimeHandled(withdrawal.DateTimeHandled),
      Type("Withdraw"),
      PaymentMethod(withdrawal.PaymentMethod) {}
