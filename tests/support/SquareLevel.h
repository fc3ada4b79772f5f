#pragma once

// A closed 2 x 2 square of corners, as a player's level string; the board scrambles it.
constexpr const char* SQUARE_LEVEL =
    R"({"staticColor":3,"data":[{"type":1,"column":0,"row":0},)"
    R"({"type":1,"column":1,"row":0},{"type":1,"column":0,"row":1},)"
    R"({"type":1,"column":1,"row":1}]})";
