#pragma once

#include "Core/Level.h"

#include "engine/Ref.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>

// A player-made level with its author, the server's counters and the player's own marks,
// as the stores, the level cards and the community player handle it.
class LevelCreatedItem : public engine::Ref {
public:
    static LevelCreatedItem* create();
    LevelCreatedItem() = default;
    ~LevelCreatedItem() override = default;

    // Fills the item from a server or local level record; a member that is missing, or not of
    // its type, leaves its field unchanged. A "level_string" that is not the text of an object
    // with a "data" array leaves the item without a level: false then.
    bool setData(const rapidjson::Value& record);
    // Parses a level's JSON text into the item's own document and makes its level; false
    // (and no level) when the text is not an object with a "data" array.
    bool setLevelString(const std::string& levelString);
    // Copies a level object into the item's own document and makes its level; false (and no
    // level) when it is not an object with a "data" array.
    bool setLevelValue(const rapidjson::Value& level);

    virtual Level* getLevel() const { return level_; }
    // Not owned by the item.
    virtual void setLevel(Level* level);
    virtual int getIsCompleted() const { return isCompleted_; }
    virtual void setIsCompleted(int value) { isCompleted_ = value; }
    virtual int getIsCreateLevel() const { return isCreateLevel_; }
    virtual void setIsCreateLevel(int value) { isCreateLevel_ = value; }
    virtual int getIsLiked() const { return isLiked_; }
    virtual void setIsLiked(int value) { isLiked_ = value; }
    virtual int getIsFavourited() const { return isFavourited_; }
    virtual void setIsFavourited(int value) { isFavourited_ = value; }
    virtual int getIsPublished() const { return isPublished_; }
    virtual void setIsPublished(int value) { isPublished_ = value; }
    virtual int getIsMyLevel() const { return isMyLevel_; }
    virtual void setIsMyLevel(int value) { isMyLevel_ = value; }
    virtual int getIsNew() const { return isNew_; }
    virtual void setIsNew(int value) { isNew_ = value; }
    virtual int getLikedCount() const { return likedCount_; }
    virtual void setLikedCount(int value) { likedCount_ = value; }
    virtual int getPlayedCount() const { return playedCount_; }
    virtual void setPlayedCount(int value) { playedCount_ = value; }
    virtual int getIsRandomLevel() const { return isRandomLevel_; }
    virtual void setIsRandomLevel(int value) { isRandomLevel_ = value; }
    virtual std::string getLevelId() const { return levelId_; }
    virtual void setLevelId(const std::string& value) { levelId_ = value; }
    virtual std::string getUserId() const { return userId_; }
    virtual void setUserId(const std::string& value) { userId_ = value; }
    virtual std::string getUserFirstName() const { return userFirstName_; }
    virtual void setUserFirstName(const std::string& value) { userFirstName_ = value; }
    virtual std::string getUserLastName() const { return userLastName_; }
    virtual void setUserLastName(const std::string& value) { userLastName_ = value; }
    virtual std::string getUserFullName() const { return userFullName_; }
    virtual void setUserFullName(const std::string& value) { userFullName_ = value; }
    virtual int getLevelTopNumber() const { return levelTopNumber_; }
    virtual void setLevelTopNumber(int value) { levelTopNumber_ = value; }
    virtual int getLevelIndexNumber() const { return levelIndexNumber_; }
    virtual void setLevelIndexNumber(int value) { levelIndexNumber_ = value; }

    // A sum below 0 gives 0.
    void addLikedCount(int delta);
    void addPlayedCount(int delta);
    // "first last" when both are set, else the full name, else "".
    std::string getUserNameSurname() const;
    std::string getUserNameSurnameUppercase() const;

    bool isCompleted() const { return isCompleted_ != 0; }
    bool isLiked() const { return isLiked_ != 0; }
    bool isFavourited() const { return isFavourited_ != 0; }
    bool isPublished() const { return isPublished_ != 0; }
    bool isMyLevel() const { return isMyLevel_ != 0; }

    // The parsed level text; null when the item has none of its own.
    const rapidjson::Value& getLevelDocument() const;

private:
    // Builds the item's level from the parsed level text, when it is one.
    bool adoptLevelDocument(rapidjson::Document& level);

    Level* level_ = nullptr;
    std::unique_ptr<Level> ownLevel_;
    int isCompleted_ = 0;
    int isCreateLevel_ = 0;
    int isLiked_ = 0;
    int isFavourited_ = 0;
    int isPublished_ = 0;
    int isMyLevel_ = 0;
    int isNew_ = 0;
    int likedCount_ = 0;
    int playedCount_ = 0;
    int isRandomLevel_ = 0;
    std::string levelId_;
    std::string userId_;
    std::string userFirstName_;
    std::string userLastName_;
    std::string userFullName_;
    int levelTopNumber_ = 0;
    int levelIndexNumber_ = -1;
};
