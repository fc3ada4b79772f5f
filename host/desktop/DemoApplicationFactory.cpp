/*
 * Makes the demo the application that createApplication() hands out.
 */
#include "ApplicationFactory.h"

#include "DemoApplication.h"

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<DemoApplication>();
}
