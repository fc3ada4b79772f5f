// One store file as found on the device: loaded by the file-backed model and saved again.
#include "FuzzSupport.h"

#include "Space/Models/SPFileModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const auto content = fuzzing::text(data, size);
    fuzzing::placeStoreFile("store", content);
    auto* model = new SPFileModel("store");
    if (!model->getDocument().IsObject()) {
        __builtin_trap(); // a loaded store is always an object
    }
    model->save();
    model->release();
    fuzzing::requireNothingLost("store", content);
    return 0;
}
