/*
 * Builds a sprite only for its loading effect and reports whether an image arrived.
 */
#include "TolvaManager/SpriteLoadingTask.h"

#include "engine/sprite/Sprite.h"

bool SpriteLoadingTask::doTask() {
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::create(m_file);
    return sprite && sprite->hasImage();
}
