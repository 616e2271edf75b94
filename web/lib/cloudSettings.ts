// Where the interface finds its cloud back end, from the built-in settings.
import settings from '../../config/settings.json';

export const CLOUD_SERVER_URL = `http://${settings.cloudServer.host}:${settings.cloudServer.port}`;
// Sign-in and invitation links are opened under the web site's address.
export const SITE_HOST = settings.webHosts[0];
