/*
 * Judges the account answer by digging out "user_info" and testing its "auth" with isOne; "status"
 * counts only when "auth" is absent.
 */
#include "services/xtream_login_answer.h"

#include "models/json_depth.h"

#include <string_view>

namespace velmora {

namespace {

bool isOne(simdjson::dom::element auth)
{
    bool flag = false;
    // get() returns an error code, 0 on success, so !get(...) means the type matched: the number
    // 1.0 passes, the text "01" does not.
    if (!auth.get_bool().get(flag))
        return flag;
    std::string_view text;
    if (!auth.get_string().get(text))
        return text == "1";
    double number = 0;
    return !auth.get_double().get(number) && number == 1;
}

} // namespace

bool acceptsLogin(const QByteArray &utf8)
{
    simdjson::dom::parser parser = depthLimitedParser();
    simdjson::dom::object userInfo;
    if (parser.parse(utf8.constData(), size_t(utf8.size())).at_key("user_info").get_object().get(userInfo))
        return false;
    simdjson::dom::element value;
    if (!userInfo.at_key("auth").get(value))
        return isOne(value);
    return !userInfo.at_key("status").get(value) && !value.is_null();
}

} // namespace velmora
