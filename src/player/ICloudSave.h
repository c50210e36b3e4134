#pragma once

#include <string>

// What the save controller asks of the cloud copy of the record. The cloud save controller implements
// it; tests put a recorder in its place.
class ICloudSave {
  public:
    virtual ~ICloudSave() = default;
    // The start-up fetch for a signed-in player; the result is merged later, on the main thread.
    virtual void GetFirebaseData(const std::string& userID) = 0;
    // Uploads the record's JSON text as the player's cloud node (not awaited).
    virtual void SaveToFirebase(const std::string& userID, const std::string& jsonStr) = 0;
};
