#pragma once

#include "support/LoopbackSocket.h"
#include "support/LumoraServerProcess.h"
#include "support/PostgresCluster.h"

#include <memory>
#include <rapidjson/document.h>
#include <string>

// One throwaway PostgreSQL cluster per test process, made on first use.
lumora_testing::PostgresCluster& sharedPostgres();
// A fresh database in it with a name unique in this process.
std::string freshPostgresDatabase();

// The reply body parsed; a parse failure leaves a null document.
rapidjson::Document parseReply(const std::string& body);
// Whether the reply is {"sucess":1,...}.
bool succeeded(const lumora_testing::ServerReply& reply);
// Percent-encodes a form value.
std::string formValue(const std::string& text);
// A small solvable level string: one loop of four corners.
std::string squareLevel();

bool sendAll(int sock, const std::string& bytes);
// What the peer sends until it closes the connection or `timeoutMs` pass; `closed` tells
// which of the two ended it.
std::string readUntilClosed(int sock, int timeoutMs, bool& closed);
