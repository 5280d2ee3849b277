// The ParcelHub Shipment document: collection, sender and delivery addresses,
// references, one package and, for a booking, the chosen service.
#pragma once

#include <string>

#include "couriers/framework/CourierBase.h"

// The schema namespace of the document's root element.
#define TVLO_PARCELHUB_SCHEMA_URI "http://api.parcelhub.example/schemas/api/parcelhub-api-v0.4.xsd"

// The document for the shipment (texts as the courier base prepared them,
// entity-encoded); serviceCode "[provider][service]" or empty for the services
// query; setup: the sender's own address as delivery address, "goods", "1234".
std::string BuildParcelHubShipment(const ShipmentDetails& details, const CString& serviceCode,
                                   const CString& serviceCustomerUid, bool setup);

// A value as element text: "<", ">" and a "&" that starts no entity are
// escaped; entities already in the text are kept, so nothing is encoded twice.
std::string EscapeXmlTextOnce(const std::string& text);
// The first count characters of an entity-encoded text, an entity or a UTF-8
// sequence counting as one character (never cut inside either).
std::string CutEncodedText(const std::string& text, size_t count);
