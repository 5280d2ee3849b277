// The transfer error numbers of libcurl's results, shared by every transfer kind.
#include "platform/net/CurlErrors.h"

#include "platform/net/NetTransfer.h"

// Folds libcurl's many result codes into the few NET_ERROR_* numbers callers tell apart, with 0
// for success; a refused certificate and a failed TLS handshake, for example, both become
// NET_ERROR_SECURE_FAILURE.
DWORD MapCurlError(CURLcode code) {
    switch (code) {
    case CURLE_OK: return 0;
    case CURLE_OPERATION_TIMEDOUT: return NET_ERROR_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NET_ERROR_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return NET_ERROR_CANNOT_CONNECT;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return NET_ERROR_LOGIN_FAILURE;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED: return NET_ERROR_SECURE_FAILURE;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return NET_ERROR_BAD_URL;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return NET_ERROR_CONNECTION_RESET;
    case CURLE_TOO_MANY_REDIRECTS: return NET_ERROR_REDIRECT_FAILED;
    case CURLE_FILESIZE_EXCEEDED: return NET_ERROR_GENERAL;
    // Codes without a case of their own, such as CURLE_WRITE_ERROR after a body callback stopped
    // the transfer, end here, so callers need the error text for the cause.
    default: return NET_ERROR_EXTENDED;
    }
}
