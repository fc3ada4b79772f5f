#include "ServerTestSupport.h"

#include "engine/FormEncoding.h"

#include <atomic>

lumora_testing::PostgresCluster& sharedPostgres() {
    static lumora_testing::PostgresCluster cluster;
    return cluster;
}

std::string freshPostgresDatabase() {
    static std::atomic<int> next{0};
    return sharedPostgres().createDatabase("lumora_" + std::to_string(next++));
}

rapidjson::Document parseReply(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError()) {
        document.SetNull();
    }
    return document;
}

bool succeeded(const lumora_testing::ServerReply& reply) {
    const rapidjson::Document document = parseReply(reply.body);
    return reply.status == 200 && document.IsObject() && document.HasMember("sucess") &&
           document["sucess"].IsInt() && document["sucess"].GetInt() == 1;
}

std::string formValue(const std::string& text) {
    return engine::FormEncoding::component(text);
}

std::string squareLevel() {
    return R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":0,"correctRotation":90},)"
           R"({"type":1,"row":0,"column":1,"lastRotation":0,"correctRotation":180},)"
           R"({"type":1,"row":1,"column":0,"lastRotation":0,"correctRotation":0},)"
           R"({"type":1,"row":1,"column":1,"lastRotation":0,"correctRotation":270}],)"
           R"("staticColor":4})";
}
