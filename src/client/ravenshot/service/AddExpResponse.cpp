/*
 * Hands the reply's integer "value" to DataHolder; an unreadable value throws first.
 */
#include "client/ravenshot/service/AddExpResponse.h"

#include "client/ravenshot/data/DataHolder.h"

void AddExpResponse::HandleData(const nlohmann::json& json) { DataHolder::UpdatePlayerExp(ReadInt(json, "value")); }
