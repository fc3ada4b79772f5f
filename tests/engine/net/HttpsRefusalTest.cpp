// Replies come only from servers whose certificate the system trusts: a self-signed one is
// refused before any request reaches it.
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/TaskQueue.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

// One deleter with an overload for each OpenSSL type, so the same struct serves the key's and the
// certificate's unique_ptr.
struct OpenSslFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A certificate for 127.0.0.1 that signs itself, valid for a day.
std::unique_ptr<X509, OpenSslFree> selfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, OpenSslFree> certificate(X509_new());
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    // This name belongs to the certificate and must not be freed here; the entry added next
    // changes the certificate directly.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Signing comes last because the signature covers the fields set above; a later change would
    // invalidate it.
    X509_sign(certificate.get(), key, EVP_sha256());
    return certificate;
}

} // namespace

TEST(HttpsRefusal, ASelfSignedServerIsRefusedBeforeAnyRequestReachesIt) {
    std::unique_ptr<EVP_PKEY, OpenSslFree> key(EVP_RSA_gen(2048));
    ASSERT_NE(key, nullptr);
    auto certificate = selfSigned(key.get());
    httplib::SSLServer server(certificate.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    // Atomic because the handler counts on a server thread while the test reads it on its own.
    std::atomic<int> reached{0};
    server.Get("/", [&](const httplib::Request&, httplib::Response& reply) {
        ++reached;
        reply.set_content("{\"sucess\":1}", "application/json");
    });
    // Binding before the thread starts gives the test the port number for its URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });

    engine::HttpClient client;
    std::optional<engine::HttpResponse> answer;
    auto request = engine::HttpRequest::create();
    request->setUrl("https://127.0.0.1:" + std::to_string(port) + "/");
    request->setMethod(engine::HttpRequest::Method::Get);
    request->setResponseCallback([&](const engine::HttpResponse& response) { answer = response; });
    client.send(request);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!answer && std::chrono::steady_clock::now() < limit) {
        engine::mainThreadQueue().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Everything is stopped before the first ASSERT below: a failing one returns from the test,
    // and destroying a std::thread that is still joinable ends the program.
    client.shutdown();
    server.stop();
    serving.join();

    ASSERT_TRUE(answer.has_value()) << "no reply within 20 s";
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->statusCode, 0);
    // The text must name the certificate, so that a refused connection or a timeout, which also
    // give status 0, cannot pass for the refusal meant here.
    EXPECT_NE(answer->errorText.find("certificate"), std::string::npos) << answer->errorText;
    EXPECT_EQ(reached.load(), 0);
}
