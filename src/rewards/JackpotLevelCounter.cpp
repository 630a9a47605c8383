#include "rewards/JackpotLevelCounter.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/TextUtils.h"
#include "engine/editor/SceneLoader.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "rewards/JackpotSystemHandler.h"

JackpotLevelCounter* JackpotLevelCounter::create(int levelId, int designId) {
    return engine::createObject<JackpotLevelCounter>(levelId, designId);
}

bool JackpotLevelCounter::init(int levelId, int designId) {
    const std::string scene = CommonModuleUtils::getStdStringWithFormat("Jackpot_%d.csb", designId);
    if (!engine::Node::init() || !engine::FileUtils::getInstance()->fileExists(scene)) {
        return false;
    }
    engine::Node* root = engine::SceneLoader::createNode(scene);
    if (root == nullptr) {
        return false;
    }
    setContentSize(root->getContentSize());
    addChild(root);
    if (auto* label = dynamic_cast<engine::ui::BitmapText*>(root->getChildByName(kLabelName))) {
        label->setString(TextUtils::formatWithCommas(JackpotSystemHandler::getCurrentJackpotValue(levelId), 0));
    }
    return true;
}
