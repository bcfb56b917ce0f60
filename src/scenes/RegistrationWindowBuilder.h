#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class AvatarChosePopup;
class CountryDB;
class RegistrationWindow;

namespace scenes {

// The sign-up form: five field rows, the avatar with its preset grid, the country picker with a
// row (flag and name) for each country of countries (none when null), the terms toggle and page,
// the create button (off until every check holds) and the way back to the login form.
RegistrationWindow& BuildRegistrationWindow(engine::Device& device, engine::GameObject& parent,
                                            const CountryDB* countries);

class Widgets;

// The preset-avatar grid as a hidden popup over parent ("AvatarPopup", its buttons "Avatar1".."Avatar4");
// the account window has one too.
AvatarChosePopup& BuildAvatarPopup(Widgets& ui, engine::GameObject& parent);

}  // namespace scenes
