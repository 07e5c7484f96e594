/*
 * Builds a form around a working copy of the profile and sends that copy to the backend on save.
 * The avatar picker and the country list open as children and report through callbacks, which
 * change the copy and the form at once. The name is different: it stays in the text box and
 * reaches the copy when the save button is tapped and the name is accepted.
 */
#include "screens/profile/EditProfile.h"

#include "backend/FireBaseDB.h"
#include "engine/core/Utf8.h"
#include "engine/widgets/Layout.h"
#include "screens/profile/ProfileName.h"
#include "screens/profile/ProfileParts.h"
#include "screens/profile/SelectAvatar.h"
#include "screens/profile/SelectCountry.h"
#include "ui/CustomImageDownloader.h"
#include "ui/Storage.h"
#include "ui/Toast.h"
#include "ui/UserUtility.h"

namespace zimo {
namespace {

constexpr std::size_t longestName = 25;
constexpr Color placeholderColor{240, 62, 125};
constexpr int pickerZ = 2;
/// The avatar picker or the country list. A double click must not open two.
constexpr auto pickerName = "picker";
/// What the arrow takes of the country button's right end.
constexpr float arrowRoom = 28;

// Counts characters, not bytes, so the cut can't split a multi-byte letter. A name of 30
// characters becomes 23 plus three dots, 26 in all, while one of 25 stays whole.
std::string shortenedCountryName(const std::string& name) {
    constexpr std::size_t longest = 25, kept = 23;
    return utf8::length(name) > longest ? std::string(utf8::firstCharacters(name, kept)) + "..." : name;
}

} // namespace

bool EditProfile::init() {
    user = Storage::getUser();
    if (!user)
        return false;
    setTag(nodeTag);
    showEditProfile();
    return true;
}

void EditProfile::showEditProfile() {
    openPanel({.size = winSize().scaled(0.6f, 0.35f), .maxWidth = visibleRect().size.width - 50});
    addCloseButton();
    addTitle(trUpper("nameSelectorTitle"));

    Node* form = panel->addChild(make<Layout>(panel->getContentSize().scaled(0.85f, 0.43f)));
    form->setPosition(at(panel, 0.07f, 0.35f));
    addAvatar(form);

    Placement field{.size = form->getContentSize().scaled(0.58f, 0.2f),
                    .at = at(form, 0.4f, 0.73f),
                    .anchor = anchor::left};
    // The button has no action and serves as the frame of the text box.
    initializeTextField(addButton(form, "textBG.png", field, nullptr));
    field.at.y -= 60;
    addCountryButton(form, field);
    // Must follow addCountryButton, which makes the label and the flag that this fills.
    setUserCountry(user->getC());

    addSaveButton(panel, at(panel, 0.5f, 0.19f), [this] { onSaveBtnClicked(); });
}

void EditProfile::addAvatar(Node* form) {
    avatarPicture = CustomImageDownloader::createAvatar(user->getA());
    // The edit button is placed relative to the picture, so without a picture neither is added.
    if (!avatarPicture)
        return;
    place(form, avatarPicture, {.at = at(form, 0.2f, 0.6f), .scale = 0.8f});
    const Vec2 below = avatarPicture->getPosition() - at(avatarPicture, 0, 0.6f);
    addButton(form, "edit.png", {.size = {70, 40}, .at = below}, {.text = trUpper("edit_title"), .size = 20},
              [this] { onSelectAvatarBtnClicked(); });
}

void EditProfile::initializeTextField(Node* nameBox) {
    nameField = make<EditBox>(Size{nameBox->getContentSize().width - 20, nameBox->getContentSize().height},
                              Font{gameFont, 20});
    place(nameBox, nameField, {.at = at(nameBox, 0, 0.5f), .anchor = anchor::left, .z = 1});
    nameField->setFontColor(palette::ink);
    nameField->setPlaceholderFontColor(placeholderColor);
    nameField->setMaxLength(longestName);
    // The stored name is the placeholder as well as the text, because editBoxReturn takes it from
    // there to undo an emptied box.
    nameField->setPlaceHolder(user->getN());
    nameField->setText(user->getN());
    // Set after the text: editBoxTextChanged writes to counterLabel, which is still null here.
    nameField->setDelegate(this);

    counterLabel = addLabel(
        nameBox, "", {.size = 18, .at = at(nameBox, 0.99f, 0) - Vec2{0, 3}, .anchor = anchor::topRight});
    counterLabel->setOpacity(0);
    // Fills the counter for the name already in the box. The label has to exist by now.
    editBoxTextChanged(nameField, nameField->getText());
}

void EditProfile::addCountryButton(Node* form, const Placement& placement) {
    // The lambda reads countryButton through `this` at the tap, when the assignment has long been
    // made.
    countryButton =
        addButton(form, "textBG.png", placement, [this] { onSelectCountryBtnClicked(countryButton); });
    const float height = countryButton->getContentSize().height;
    addSprite(countryButton, "dropdown_button.png",
              {.at = at(countryButton, 1, 0.5f), .anchor = anchor::right, .scale = 0.8f});
    // Text and x are provisional, as setUserCountry sets both. The height set here is kept.
    countryLabel =
        addLabel(countryButton, "",
                 {.size = 18, .color = palette::ink, .at = {-4, 0.5f * height}, .anchor = anchor::left});
    flag = make<Sprite>();
    place(countryButton, flag, {.at = {0.1f * height, 0.5f * height}, .anchor = anchor::left, .scale = 0.9f});
}

void EditProfile::editBoxTextChanged(EditBox*, const std::string& text) {
    counterLabel->setString(std::to_string(text.size()) + "/" + std::to_string(longestName));
}

void EditProfile::editBoxReturn(EditBox* box) {
    // Only Enter asks for the old name back: a tap on the save button must find the box empty.
    if (box->wasEndedByEnter() && box->getText().empty())
        box->setText(box->getPlaceHolder());
}

void EditProfile::onSelectAvatarBtnClicked() {
    if (getChildByName(pickerName))
        return;
    SelectAvatar* picker = addChild(make<SelectAvatar>(), pickerZ);
    picker->setName(pickerName);
    // Passing the copy's avatar makes a reopened picker start from the last choice, even an
    // unsaved one.
    picker->createAvatarList(user->getA());
    picker->onAvatarSelected = [this](const std::string& value) { setAvatar(value); };
}

void EditProfile::setAvatar(const std::string& value) {
    user->setA(value);
    if (avatarPicture)
        avatarPicture->changeImage(UserUtility::getAvtar(value));
}

void EditProfile::onSelectCountryBtnClicked(CustomButton* button) {
    if (getChildByName(pickerName))
        return;
    SelectCountry* list = addChild(make<SelectCountry>(), pickerZ);
    list->setName(pickerName);
    // It opens a quarter of the button's height above the button's middle.
    const Vec2 topLeft =
        button->getWorldBoundingBox().at(0, 0.5f) + Vec2{0, 0.25f * button->getBoundingBox().size.height};
    list->createCountryList({button->getContentSize().width, panel->getContentSize().height}, topLeft);
    list->onCountrySelected = [this](const std::string& code) { setUserCountry(code); };
}

void EditProfile::setUserCountry(const std::string& code) {
    // An empty code changes the label alone and leaves the country in the copy as it was.
    if (code.empty()) {
        countryLabel->setString("Country");
        countryLabel->setPosition({4, countryLabel->getPosition().y});
        return;
    }
    user->setC(code);
    // A code without a flag gives an empty frame, and the flag is then hidden.
    flag->setVisible(flag->setSpriteFrame(findFlag(code)));
    // Read after the new frame is set, since the box follows the picture's width. With a button 50
    // high the flag starts at x 5; if it is 40 wide, the name starts at 5 + 44 = 49.
    const Vec2 nameAt = flag->getBoundingBox().at(1.1f, 0.5f);
    countryLabel->setPosition(nameAt);
    countryLabel->setString(shortenedCountryName(UserUtility::getInstance()->getCountryName(code)));
    // Done once the text is set, as the text decides the width. In a button 300 wide with the name
    // at 49, 300 - 49 - 28 leaves 223 for it.
    shrinkToWidth(countryLabel, countryButton->getContentSize().width - nameAt.x - arrowRoom);
}

void EditProfile::onSaveBtnClicked() {
    const std::optional<std::string> name = nameToSave(nameField->getText());
    // An empty name or one of spaces alone is refused, and the editor stays open with the copy's
    // name unchanged. "  Ana" passes as "Ana".
    if (!name)
        return Toast::showToast(tr("nameFieldWarning"), true);
    user->setN(*name);
    // The slot goes along with the request, so the outcome doesn't need the editor and it can
    // close right away.
    FireBaseDB::getInstance()->saveUserNameAndAvatar(user, profileSavedCallback);
    close();
}

} // namespace zimo
