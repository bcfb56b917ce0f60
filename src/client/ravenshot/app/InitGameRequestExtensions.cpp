/*
 * Reads game values from fixed places in the record's instruction list, and picks the local user
 * from its sessions.
 */
#include "client/ravenshot/app/InitGameRequestExtensions.h"

namespace {
std::int32_t Instruction(const InitGameRequest& record, std::size_t index) {
    return index < record.GameInstructions.size() ? record.GameInstructions[index] : -1;
}
}  // namespace

std::int32_t InitGameRequestExtensions::GetLevelID(const InitGameRequest& record) { return Instruction(record, 1); }

std::int32_t InitGameRequestExtensions::GetCompWeaponID(const InitGameRequest& record) {
    // Index 0 is read only against the computer; in other matches even a filled entry gives -1.
    return record.VsComp ? Instruction(record, 0) : -1;
}

std::shared_ptr<UserSession> InitGameRequestExtensions::GetLocalUser(const InitGameRequest& record) {
    std::shared_ptr<UserSession> local;
    for (const auto& session : record.UsersSessions) {
        // There is no break, so a later flagged session replaces an earlier one.
        if (session && session->CurrentUser) local = session;
    }
    if (!local && !record.UsersSessions.empty()) local = record.UsersSessions.front();
    return local;
}
