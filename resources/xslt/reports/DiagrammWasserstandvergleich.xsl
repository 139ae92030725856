<?xml version="1.0" encoding="UTF-8"?>
<!-- Diagramm - Monatswerte (Wasserstandvergleich): for a well, its two water levels and its
     pumping rate over the twelve months in one chart with two value axes. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json" exclude-result-prefixes="json">
  <xsl:include href="Diagramme.xsl"/>

  <xsl:variable name="canvas" select="'mschart_Wasserstandvergleich'"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="substring($station/@kennzahl, 1, 4) = '4110'">
        <xsl:call-template name="DiagrammSeite"/>
      </xsl:when>
      <xsl:otherwise>
        <html>
          <head>
            <xsl:call-template name="Seitenrechte"/>
            <title></title>
            <xsl:call-template name="Seitenstil"/>
          </head>
          <body>
            <p style="font-weight: bold; font-size: 12pt">Dieser Report wird ausschließlich für Messstellen 4110 (Brunnen) angeboten.</p>
          </body>
        </html>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="Diagramm">
    <xsl:variable name="zeilen" select="$station/monatswerte/mw"/>
    <div class="diagramm" style="position: relative; width: 165mm; height: 120mm; border: 1pt solid #C0C0C0">
      <canvas id="{$canvas}"></canvas>
    </div>
    <xsl:call-template name="DiagrammSkripte"/>
    <script nonce="{$p_Nonce}">
      <xsl:call-template name="Seitendaten"/>
      <xsl:value-of select="concat('TavirDiagramme.wasserstandvergleich(seite, ', json:string($canvas))"/>
      <xsl:text>, {"achseLinks": </xsl:text>
      <xsl:value-of select="json:string('Wasserstand (NN+m)')"/>
      <xsl:text>, "achseRechts": </xsl:text>
      <xsl:value-of select="json:string('Förderstrom (l/s)')"/>
      <xsl:text>, "reihen": [</xsl:text>
      <xsl:for-each select="$p_InitDaten/Messgroesse/Z[@Attr = 'mg_WiR' or @Attr = 'mg_Wabg' or @Attr = 'mg_WabgQF']">
        <xsl:if test="position() &gt; 1">, </xsl:if>
        <xsl:call-template name="Reihe">
          <xsl:with-param name="groesse" select="."/>
          <xsl:with-param name="zeilen" select="$zeilen"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:text>]});&#10;</xsl:text>
    </script>
  </xsl:template>

</xsl:stylesheet>
