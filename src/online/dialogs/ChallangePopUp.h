#pragma once

#include "online/dialogs/RoomDialog.h"

namespace engine {
class EditBox;
}

namespace zimo {

/// Asks whether to create a private room or to join one by its id. It only reports the choice.
class ChallangePopUp : public RoomDialog {
public:
    static constexpr int popUpTag = 20;

    ChallangePopUp() { setTag(popUpTag); }
    void showChallangePopUp();

    /// The dialog closes after this one.
    std::function<void()> onCreateRoom;
    /// It stays open after this one, for another try when the join fails.
    std::function<void(const std::string& roomId)> onJoinRoom;

private:
    void initializeTextField(Node* holder);
    void onCreateClicked();
    void onJoinClicked();

    EditBox* roomIdBox = nullptr;
};

} // namespace zimo
