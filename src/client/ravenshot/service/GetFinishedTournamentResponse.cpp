/*
 * Announces the finished tournament and clears the registration flag that a successful
 * RegInTournament sets.
 */
#include "client/ravenshot/service/GetFinishedTournamentResponse.h"

#include "client/ravenshot/data/Globals.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

void GetFinishedTournamentResponse::HandleData(const nlohmann::json& json) {
    (void)ReadText(json, "description");
    (void)ReadLong(json, "dateStart");
    // A result already seen returns false, so it cannot clear a newer registration.
    if (ShowBox(json)) engine::Device::Current().Prefs().SetInt(std::string(Misc::Globals::RegInTournamentKey), 0);
}
