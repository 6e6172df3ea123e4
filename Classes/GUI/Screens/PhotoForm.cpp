/*
 * Draws another form, with the logo on top, into a window-sized render texture, shows it scaled to
 * a panel, and writes it to a JPEG file on request. The layout and the picture are built on entry,
 * so setCapturedForm must come before show. Sharing, e-mail and plain saving meet in
 * saveCapturePicture. The pending flags tell onPictureSaved what to do with the written file, and
 * a non-empty _savePath marks a save that is still running.
 */
#include "GUI/Screens/PhotoForm.h"

#include "Base/Log.h"
#include "Common/GTools.h"
#include "GUI/Screens/AlertDialog.h"
#include "GUI/Screens/PayCheckForm.h"
#include "GUI/UIManager.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/RenderTexture.h"
#include "Scene/Scene.h"
#include "Scene/Sprite.h"
#include "Sound/SoundManage.h"
#include "UI/Widget.h"

using engine::ui::Widget;

namespace {

constexpr int POP_LAYER_Z = 10;
constexpr int FRAME_Z = 2;
constexpr RES_SOUND_ID BUTTON_SOUND = 11;

} // namespace

PhotoForm::PhotoForm() : Form(WINDOW_ID_PHOTO) {
    KivSDK::getInstance()->hideBannerAD();
}

PhotoForm::~PhotoForm() = default;

bool PhotoForm::asksParentsFirst() const {
    return KivSDK::getInstance()->isIOS();
}

void PhotoForm::onEnter() {
    Form::onEnter();
    // A form that is taken off the stage and added again enters twice; the loaded layout keeps the
    // second entry from building a second set of nodes and listeners.
    if (!_layout.root())
        createUI();
    KivSDK::getInstance()->hideBannerAD();
}

void PhotoForm::show() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(this, POP_LAYER_Z);
}

void PhotoForm::closeForm(engine::Ref* object) {
    Form::closeForm(object);
    playClose();
}

void PhotoForm::playClose() {
    // Raised before the closing action starts, so that a parents' gate solved from here on sends
    // nothing, even while the form is still running.
    _closing = true;
    closeFormAction(_layout.root(), true, "Panel_Game", "Img_Capture", nullptr);
}

void PhotoForm::createUI() {
    _layout = LayoutNodes::loadInto(this, LAYOUT_FILE);
    GTools::getInstance()->setWidgetZOrder(_layout.root(), "Img_Frame", FRAME_Z);
    onButtonReleased("Btn_Close", &PhotoForm::onClose);
    onButtonReleased("Btn_Share", &PhotoForm::onShare);
    onButtonReleased("Btn_Email", &PhotoForm::onEmail);
    onButtonReleased("Btn_Photos", &PhotoForm::onPhotos);
    createPicture();
    showFormAction(_layout.root(), "Panel_Game", "Img_Capture", 1.0f);
}

void PhotoForm::createPicture() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    _picture = engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    engine::Node* panel = _layout.find("Panel_Capture");
    if (!_picture || !panel)
        return;
    // The picture becomes a child of the panel, so its position is in the panel's own coordinates:
    // half the panel's size puts it in the middle.
    const engine::Size& shown = panel->getContentSize();
    _picture->setPosition(shown.width / 2, shown.height / 2);

    engine::Sprite* logo = engine::Sprite::create(LOGO_FILE);
    const engine::Size logoSize = logo ? logo->getContentSize() : engine::Size();
    // The offsets are shares of the logo's own size. In a 1000 x 600 window a 200 x 100 logo is
    // placed at (1000 - 120, 600 - 70) = (880, 530).
    if (logo)
        logo->setPosition(window.width - 0.6f * logoSize.width, window.height - 0.7f * logoSize.height);
    // The menu and the hint overlay are layers of their own, so they stay out of the picture.
    if (Form* captured = UIManager::getInstance()->findForm(_capturedForm)) {
        // The draw calls count only between beginWithClear and end. The logo comes second because
        // later drawing covers earlier drawing.
        _picture->beginWithClear(0, 0, 0, 0);
        _picture->draw(captured);
        if (logo)
            _picture->draw(logo);
        _picture->end();
    }
    panel->addChild(_picture);
    // The scale is the panel size over the texture's pixels: a 500 wide panel and a 1000 pixel
    // texture give 0.5. Width and height are scaled separately, so the picture is stretched if the
    // proportions differ. The cast avoids an integer divisor, though the float width alone would
    // already force a float division.
    _picture->setScaleX(shown.width / static_cast<float>(_picture->getPixelsWide()));
    _picture->setScaleY(shown.height / static_cast<float>(_picture->getPixelsHigh()));
}

void PhotoForm::onButtonReleased(const std::string& name, void (PhotoForm::*action)()) {
    // A button name that the layout lacks gets no listener and no message; the rest of the screen
    // works on.
    if (auto* button = _layout.find<Widget>(name))
        button->addTouchEventListener([this, action](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED)
                (this->*action)();
        });
}

void PhotoForm::onClose() {
    SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
    playClose();
}

void PhotoForm::onShare() {
    sendAfterSave(&PhotoForm::_sharePending);
}

void PhotoForm::onEmail() {
    sendAfterSave(&PhotoForm::_emailPending);
}

// The pointer to member picks the flag to raise, so share and e-mail go through the same steps. If
// a save is already running, saveCapturePicture returns at once, but the raised flag stays and
// onPictureSaved acts on it when that save ends.
void PhotoForm::sendAfterSave(bool PhotoForm::*pending) {
    if (!asksParentsFirst()) {
        this->*pending = true;
        saveCapturePicture();
        return;
    }
    // The gate's action holds a plain pointer to this form, which does not keep it alive. The weak
    // pointer expires with the form, so it has to be tested before _closing or isRunning() is read
    // through that pointer.
    std::weak_ptr<bool> alive = _alive;
    PayCheckForm* gate = PayCheckForm::create([this, alive, pending](engine::Ref*) {
        // The screen may have been closed under the gate: then there is nothing left to send.
        if (alive.expired() || _closing || !isRunning())
            return;
        this->*pending = true;
        saveCapturePicture();
    });
    if (gate)
        gate->show();
}

void PhotoForm::onPhotos() {
    const bool wasSaved = _saved;
    _sharePending = false;
    if (wasSaved)
        showAlreadySaved();
    else
        saveCapturePicture();
}

void PhotoForm::saveCapturePicture() {
    // The pending flags are left alone here, because a send requested during a save depends on
    // them.
    if (isSaving() || !_picture)
        return;
    SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
    _savePath = newPicturePath();
    // An empty path leaves isSaving() false, so a later press can try again. The flags are dropped
    // so that such a later save does not send a picture nobody asked for any more.
    if (_savePath.empty()) {
        engine::log("PhotoForm: the host gives no folder for pictures; the snapshot is not saved");
        _sharePending = _emailPending = false;
        return;
    }
    _picture->saveToFile(
        _savePath, engine::RenderTexture::Format::JPEG,
        [this](engine::RenderTexture*, const std::string& fullPath) { onPictureSaved(fullPath); });
}

// A file of its own inside the host's folder; empty when the host gives no usable folder.
std::string PhotoForm::newPicturePath() const {
    std::string folder = KivSDK::getInstance()->getCaptureImgPath();
    if (folder.empty())
        return folder;
    // back() needs a non-empty string, hence the check above. Both "pics" and "pics/" lead to a
    // name that starts with "pics/Quillop_".
    if (folder.back() != '/')
        folder += '/';
    return folder + "Quillop_" + KivSDK::getInstance()->getCurrTime() + ".jpg";
}

void PhotoForm::onPictureSaved(const std::string& fullPath) {
    // Cleared before anything else, so the form accepts a new save whether this one worked or not.
    _savePath.clear();
    if (fullPath.empty()) {
        // The engine has logged the path it could not write; a share would have no picture.
        _sharePending = _emailPending = false;
        return;
    }
    KivSDK* host = KivSDK::getInstance();
    host->flushCapturePicture(fullPath);
    if (_sharePending) {
        host->share("");
        _sharePending = false;
    } else if (_emailPending) {
        host->shareToEmail(fullPath);
        _emailPending = false;
    } else {
        // Reached only when nothing was waiting to be sent. A share or an e-mail therefore does
        // not set _saved, and Photos still writes a picture afterwards instead of showing the
        // dialog.
        _saved = true;
    }
}

void PhotoForm::showAlreadySaved() {
    if (AlertDialog* dialog = AlertDialog::createDialog(ALREADY_SAVED_MESSAGE, false, nullptr))
        dialog->show();
}
