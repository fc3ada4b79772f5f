// One reply body, as the game's server might send it, handed to every request class's
// reply handler: the success test, the level records, the level item and its level.
#include "FuzzSupport.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/GetTop5PromoHttpModel.h"
#include "Online/Requests/LevelDeleteHttpModel.h"
#include "Online/Requests/LevelFavouritesHttpModel.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/Requests/LevelPublishHttpModel.h"
#include "Online/Requests/LevelUpdateHttpModel.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Requests/SendTimeChallengeHttpModel.h"

#include "engine/AutoreleasePool.h"

namespace {

// Takes the level item it is handed and looks at its level, as the community player does.
class ItemTaker : public LevelsGetRandomHttpModelDelegate {
public:
    void didReceiveLevelDataFrom(LevelGetRandomHttpModel*, LevelCreatedItem* item) override {
        if (Level* level = item->getLevel()) {
            level->getColumnAndRowSize();
            for (int i = 0; i < level->getTilesCount(); ++i) {
                level->getTileLastRotationAngle(i);
                level->getTileCorrectRotationAngle(i);
            }
            level->getLevelColor();
        }
        item->getUserNameSurnameUppercase();
        item->release();
    }
};

template <class Model> void answer(Model* model, const engine::HttpResponse& reply) {
    model->setDelegate(model);
    model->didReceiveData(reply);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    fuzzing::dataFolder();
    engine::HttpResponse reply;
    reply.statusCode = 200;
    reply.succeeded = true;
    reply.body.assign(data, data + size);

    ItemTaker taker;
    auto* random = LevelGetRandomHttpModel::create();
    random->setLevelDelegate(&taker);
    answer(random, reply);
    auto* update = LevelUpdateHttpModel::create();
    for (int type = LEVEL_UPDATE::NONE; type <= LEVEL_UPDATE::SHOW_NAME; ++type) {
        update->setParamType(static_cast<LEVEL_UPDATE::PARAM>(type));
        answer(update, reply);
    }
    answer(LevelsGetHttpModel::create(), reply);
    answer(LevelPublishHttpModel::create(), reply);
    answer(LevelDeleteHttpModel::create(), reply);
    answer(LevelFavouritesHttpModel::create(), reply);
    answer(LevelsGetTopFiveHttpModel::create(), reply);
    answer(GetTop5PromoHttpModel::create(), reply);
    answer(SendTimeChallengeHttpModel::create(), reply);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
