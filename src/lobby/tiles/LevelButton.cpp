/*
 * Builds one game tile from an editor scene chosen by the level's design id, then dresses it with
 * pictures, colours and animated parts named by the level configuration. createUI() has to succeed
 * before animateLevelButton(), which looks up its placeholders in the scene node and reuses the
 * design id. Animated parts loop by themselves: animatePart() plays one pass, and its last frame
 * calls animatePartSequence(), which waits and calls animatePart() again. The sprite sheets of
 * these parts are shared by all tiles through a use count that the destructor winds down. Touch
 * tests and size queries work on the main body sprite or, in custom mode, on a separate layout
 * area.
 */
#include "lobby/tiles/LevelButton.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/actions/IntervalActions.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/ExtensionData.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "level/parser/LevelParser.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/DeviceLog.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kLogTag = "LevelButton";

// Number of loads still in use per sheet, shared by all tiles. An entry exists only while its
// count is above zero, as the destructor erases it on reaching zero.
std::map<std::string, int>& partSheetUses() {
    static std::map<std::string, int> uses;
    return uses;
}

// Design 3 gives "LevelButton_3.csb"; the same name serves for the node tree and for its timeline.
std::string buttonScene(int designId) {
    return CommonModuleUtils::getStdStringWithFormat("LevelButton_%d.csb", designId);
}

// "3" is three seconds; anything but a whole, non-negative number is refused.
bool parseDelay(const std::string& text, int& delay) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, delay);
    // Parsing must consume the whole text: "3s" stops at the "s" and is refused, "-1" parses but
    // fails the sign test, and a number too large for an int comes back as an error.
    return error == std::errc() && last == end && delay >= 0;
}

}  // namespace

LevelButton* LevelButton::create(int levelId) {
    engine::RefPtr<LevelButton> button = NodeCreation::adopt(new (std::nothrow) LevelButton(levelId));
    // Part sheets are loaded only by animateLevelButton(), so a tile dropped here has no use
    // counts to give back.
    if (!button || !button->init() || !button->createUI()) {
        return nullptr;
    }
    button->animateLevelButton(true);
    return NodeCreation::autoreleased(button);
}

LevelButton::LevelButton(int levelId)
    : m_levelId(levelId), m_buttonImagePath(LevelConfigHandler::getLevelButtonImagePath(levelId)) {}

LevelButton::~LevelButton() {
    auto& uses = partSheetUses();
    for (const std::string& plist : m_loadedPartPlists) {
        auto use = uses.find(plist);
        // The decrement is part of the test. With two tiles on one sheet, the first to go takes
        // the count from 2 to 1 and leaves the frames cached; the second takes it to 0 and falls
        // through to the removal.
        if (use == uses.end() || --use->second > 0) {
            continue;
        }
        uses.erase(use);
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    }
}

void LevelButton::update(float dt) { engine::ui::Widget::update(dt); }

int LevelButton::getPartSheetUseCount(const std::string& plist) {
    // Looks the sheet up with find(), since operator[] would add a zero entry for a sheet that was
    // merely asked about.
    auto use = partSheetUses().find(plist);
    return use == partSheetUses().end() ? 0 : use->second;
}

bool LevelButton::createUI() {
    // Has to be set before the first buttonScene() call, here and in animateLevelButton().
    m_levelDesignId = LevelConfigHandler::getLevelDesignId(m_levelId);
    m_buttonNode = engine::SceneLoader::createNode(buttonScene(m_levelDesignId));
    if (m_buttonNode == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "no button scene %s for level %d",
                    buttonScene(m_levelDesignId).c_str(), m_levelId);
        return false;
    }
    auto* extension = dynamic_cast<engine::ExtensionData*>(m_buttonNode->getComponent(engine::ExtensionData::kName));
    if (extension == nullptr) {
        // A missing property is logged but not fatal: the tile is still built, and the content
        // area mode keeps its initial value.
        platform::deviceLog(platform::LogPriority::Error, kLogTag,
                            "Assertion failed in createUI: the button scene's root has no custom property");
    } else {
        m_contentAreaMode = extension->getCustomProperty();
    }
    setContentSize(m_buttonNode->getContentSize());
    addChild(m_buttonNode);
    addPartsAndColoring();
    return true;
}

// Expects the nesting Sprite_1, Level_Button, Main_Body_Color, LB_Main_Body in the button scene.
// The outer and the innermost sprite are kept as members, because touch, size and position queries
// use them later. Renaming one of these nodes in the editor breaks the lookup.
void LevelButton::addPartsAndColoring() {
    m_bodySprite = UIChildCaster::getChildByName<engine::Sprite>(m_buttonNode, "Sprite_1");
    auto* levelButton = UIChildCaster::getChildByName<engine::Node>(m_bodySprite, "Level_Button");
    auto* bodyColor = UIChildCaster::getChildByName<engine::Node>(levelButton, "Main_Body_Color");
    m_mainBodySprite = UIChildCaster::getChildByName<engine::Sprite>(bodyColor, "LB_Main_Body");

    // Without the catalogue's picture on the device the body keeps the picture drawn in the scene.
    if (m_mainBodySprite != nullptr && m_mainBodySprite->getTag() == kCataloguePictureTag &&
        !m_buttonImagePath.empty() && engine::FileUtils::getInstance()->fileExists(m_buttonImagePath)) {
        m_mainBodySprite->setTexture(m_buttonImagePath);
    }

    const std::string folder = LevelConfigHandler::getLevelButtonPartsDirectoryPath(m_levelId);
    for (const std::string& name : LevelConfigHandler::getLevelBodyParts(m_levelId)) {
        auto* part = dynamic_cast<engine::Sprite*>(UIChildCaster::_findChildByNameRecursively(m_buttonNode, name));
        // Null both when no node has this name and when the node is not a sprite; either way the
        // part is reported and the rest are still dressed.
        if (part == nullptr) {
            AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
                "LevelButton::PartSprite doesn't exist Level:%d,Part:%s.png", m_levelId, name.c_str()));
            continue;
        }
        // Plain concatenation, so the folder must end with its own separator: "parts/" and "Star"
        // give "parts/Star.png".
        part->setTexture(folder + name + ".png");
    }

    for (const auto& [name, components] : LevelConfigHandler::getLevelBodyPartsColor(m_levelId)) {
        engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_buttonNode, name);
        // Colours need at least three components, read as red, green and blue; further ones are
        // ignored.
        if (node == nullptr || components.size() < 3) {
            continue;
        }
        auto channel = [&components](size_t i) {
            // Only the low eight bits count: "255" stays 255, "300" becomes 44, and text that does
            // not start with a number becomes 0.
            return static_cast<uint8_t>(std::strtol(components[i].c_str(), nullptr, 10) & 0xFF);
        };
        node->setColor(engine::Color3B(channel(0), channel(1), channel(2)));
    }
}

void LevelButton::loadPartSheet(const std::string& plist) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(plist);
    // One list entry per load, matching one count in the shared map. If a tile loads the same
    // sheet twice, its destructor gives back two uses.
    m_loadedPartPlists.push_back(plist);
    ++partSheetUses()[plist];
}

// With `play` false the part scenes still replace their placeholders, but neither the tile's
// timeline nor the parts' loops start. Each call loads the sheets and adds the part nodes again,
// so a tile should get one call, which create() already makes.
void LevelButton::animateLevelButton(bool play) {
    if (play) {
        if (engine::Timeline* timeline = engine::SceneLoader::createTimeline(buttonScene(m_levelDesignId))) {
            runAction(timeline);
            timeline->playFrom(0, true);
        }
    }
    const std::string folder = LevelConfigHandler::getLevelButtonPartsDirectoryPath(m_levelId);
    for (const auto& entry : LevelConfigHandler::getAnimatedLevelBodyParts(m_levelId)) {
        auto name = entry.find("name");
        auto delayText = entry.find("delay");
        int delay = 0;
        // The order matters: both keys are checked before their values are read. The name must be
        // a plain file name because it is joined to the folder to form the paths of the sheet and
        // the scene.
        if (name == entry.end() || delayText == entry.end() || !parseDelay(delayText->second, delay) ||
            !LevelParser::isPlainFileName(name->second)) {
            AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
                "LevelButton::AnimatedPart needs a plain name and whole seconds of delay Level:%d,Part:%s", m_levelId,
                name == entry.end() ? "" : CommonModuleUtils::removeUniCode(name->second).c_str()));
            continue;
        }
        auto* placeholder =
            dynamic_cast<engine::Sprite*>(UIChildCaster::_findChildByNameRecursively(m_buttonNode, name->second));
        if (placeholder == nullptr) {
            continue;
        }
        // An empty rectangle hides the placeholder's own picture while the sprite stays in the
        // tree as the parent that positions the animated part.
        placeholder->setTextureRect(engine::Rect());
        const std::string base = folder + name->second;
        // The sheet is loaded before the part's scene is created, so that the frames the scene
        // refers to are already in the cache.
        loadPartSheet(base + "Animation.plist");
        if (engine::Node* partNode = engine::SceneLoader::createNode(base + ".csb")) {
            partNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            placeholder->addChild(partNode);
        }
        if (play) {
            animatePart(base + ".csb", delay);
        }
    }
}

// The wait starts after a pass has ended, so the period is the animation's length plus the delay.
// With a delay of 3 and a one-second animation, passes begin at about 0, 4 and 8 seconds.
void LevelButton::animatePartSequence(const std::string& partScene, int delay) {
    runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(delay)),
                                       engine::CallFunction::create([this, partScene, delay] {
                                           animatePart(partScene, delay);
                                       })));
}

void LevelButton::animatePart(const std::string& partScene, int delay) {
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(partScene);
    // A part without a timeline stays still: no callback is set, so its loop never begins.
    if (timeline == nullptr) {
        return;
    }
    runAction(timeline);
    timeline->playFrom(0, false);
    // Each pass runs a fresh timeline; the finished one leaves, so passes never pile up.
    engine::WeakRef<engine::Timeline> played(timeline);
    timeline->setLastFrameCallback([this, partScene, delay, played] {
        if (engine::Timeline* finished = played.get()) {
            finished->clearLastFrameCallback();
            stopAction(finished);
        }
        animatePartSequence(partScene, delay);
    });
}

bool LevelButton::usesCustomContentArea() const {
    return CommonModuleUtils::strIcompare(m_contentAreaMode, kCustomContentAreaMode);
}

engine::Node* LevelButton::customContentArea() const {
    return UIChildCaster::getChildByName<engine::ui::Layout>(m_bodySprite, "CustomContentArea");
}

// In custom mode a missing area means no touch at all; the test does not fall back to the main
// body.
bool LevelButton::isLevelButtonTouched(const engine::Vec2& worldPoint) const {
    if (m_mainBodySprite == nullptr || m_mainBodySprite->getParent() == nullptr) {
        return false;
    }
    engine::Node* area = m_mainBodySprite;
    if (usesCustomContentArea()) {
        area = customContentArea();
        if (area == nullptr || area->getParent() == nullptr) {
            return false;
        }
    }
    // The area's box lies in its parent's space.
    const engine::Vec2 local = area->getParent()->toNodeSpace(worldPoint);
    return area->getBoundingBox().containsPoint(local);
}

// Applies only the outer body sprite's own scale: a 400 by 300 area at scale 0.5 reports 200 by
// 150. Without an area the result is an empty size. The returned reference points to a member that
// the next call overwrites, so copy it to keep a value.
const engine::Size& LevelButton::getMainContentSize() {
    engine::Node* area = usesCustomContentArea() ? customContentArea() : m_mainBodySprite;
    engine::Size size = area != nullptr ? area->getContentSize() : engine::Size();
    if (m_bodySprite != nullptr) {
        size = engine::Size(size.width * m_bodySprite->getScaleX(), size.height * m_bodySprite->getScaleY());
    }
    m_mainContentSize = size;
    return m_mainContentSize;
}

void LevelButton::adjustMainSpriteForPopUps() {
    if (m_bodySprite != nullptr) {
        // Only the vertical position is reset; x stays as the scene set it, and getBodyPosition()
        // reports the new y from then on.
        m_bodySprite->setPositionY(0);
    }
}

engine::Vec2 LevelButton::getBodyPosition() const {
    return m_bodySprite != nullptr ? m_bodySprite->getPosition() : engine::Vec2();
}
