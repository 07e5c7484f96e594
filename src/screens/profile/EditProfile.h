#pragma once

#include "engine/widgets/EditBox.h"
#include "records/User.h"
#include "ui/FramedPopUp.h"

namespace zimo {

class CallbackSlot;
class CustomImageDownloader;

/// Edits a copy of the stored profile: name, avatar and country. Saving sends the copy to the backend and
/// closes the editor at once; the stored profile changes when the backend confirms it.
class EditProfile : public FramedPopUp, private EditBoxDelegate {
public:
    static constexpr int nodeTag = 10;

    /// False when no profile is stored.
    bool init();
    /// The slot must outlive the editor.
    void setProfileSavedCallback(CallbackSlot* slot) { profileSavedCallback = slot; }

private:
    void showEditProfile();
    void addAvatar(Node* form);
    void initializeTextField(Node* nameBox);
    void addCountryButton(Node* form, const Placement& placement);

    void onSelectAvatarBtnClicked();
    void onSelectCountryBtnClicked(CustomButton* button);
    void onSaveBtnClicked();
    void setAvatar(const std::string& value);
    void setUserCountry(const std::string& code);

    void editBoxTextChanged(EditBox* box, const std::string& text) override;
    void editBoxReturn(EditBox* box) override;

    RefPtr<User> user;
    CallbackSlot* profileSavedCallback = nullptr;

    CustomImageDownloader* avatarPicture = nullptr;
    EditBox* nameField = nullptr;
    /// Kept up to date, but transparent.
    Label* counterLabel = nullptr;
    CustomButton* countryButton = nullptr;
    Sprite* flag = nullptr;
    Label* countryLabel = nullptr;
};

} // namespace zimo
